// The tally of a browser test's checks: each one printed as it is made, the sum at the end.
const failures = [];
let passed = 0;

export function check(ok, what) {
  if (ok) {
    passed++;
    console.log(`ok: ${what}`);
  } else {
    failures.push(what);
    console.log(`FAILED: ${what}`);
  }
}

// Prints the sum and ends the run, failing it when any check failed.
export function finish() {
  console.log(`${passed} passed, ${failures.length} failed`);
  process.exit(failures.length ? 1 : 0);
}
