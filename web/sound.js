// The page's side of the game's sound and touch feedback.
//
// SDL's audio for the browser calls two helpers of emscripten's own library that Debian's
// emscripten (3.1.6) leaves out of the build, `autoResumeAudioContext` and `dynCall`: they are
// defined here instead. A browser makes an audio context suspended until the player first
// touches, clicks or types on the page, and may suspend it again later (a phone call, another
// app's sound); every touch, click and key resumes it while it is not running.
function autoResumeAudioContext(ctx) {
  var resume = function () {
    if (ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume().catch(function () {});
  };
  // iOS lets sound start only from a touch's end; the others from its start or a key.
  ['touchstart', 'touchend', 'mousedown', 'keydown', 'pointerup'].forEach(function (name) {
    document.addEventListener(name, resume, { capture: true, passive: true });
  });
  if (navigator.userActivation && navigator.userActivation.hasBeenActive) resume();
}

// SDL's audio callback, called through the function table (its signatures have no 64-bit
// integer, so the arguments pass as they are).
function dynCall(sig, ptr, args) {
  return getWasmTableEntry(ptr).apply(null, args || []);
}

// A short buzz of the phone as a group bursts, where the device has a vibrator, unless the
// player's system asks for reduced motion (the game's own choice is checked before this).
Module.pomeloBuzz = function () {
  if (!navigator.vibrate) return;
  if (window.matchMedia && matchMedia('(prefers-reduced-motion: reduce)').matches) return;
  navigator.vibrate(15);
};
