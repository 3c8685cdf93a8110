// The Chromium the browser tests drive: Debian's, or the one POMELO_CHROMIUM names. Run as root
// it will not start with its sandbox, so only there it goes without.
export const chromium = process.env.POMELO_CHROMIUM || '/usr/bin/chromium';
export const sandbox = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
