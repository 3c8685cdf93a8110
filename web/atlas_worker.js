// The worker's side of the atlas painter (web/atlas_painter.cpp, run here as a program): its
// atlas, once written, goes to the page, which hands it to the game before the game starts, and
// with it the music's samples, which the game takes when it makes its sound.
// The page names the painter's wasm by its content (web/site.py fills it in).
var Module = typeof Module != 'undefined' ? Module : {};
Module.arguments = ['/atlas'];
Module.locateFile = function () { return '{{atlas_painter.wasm}}'; };
Module.print = Module.printErr = function () {};
Module.postRun = [function () {
  var name = FS.readdir('/atlas').filter(function (n) { return /\.rgba$/.test(n); })[0];
  if (!name) {
    postMessage({ error: 'the painter wrote no atlas' });
    return;
  }
  var bytes = FS.readFile('/atlas/' + name);
  var sent = { name: name, bytes: bytes };
  var moved = [bytes.buffer];
  // Without it the game makes the music itself.
  try {
    var music = FS.readFile('/atlas/music.f32');
    sent.music = new Float32Array(music.buffer, music.byteOffset, music.byteLength >> 2);
    moved.push(music.buffer);
  } catch (e) {}
  postMessage(sent, moved);
}];
Module.onAbort = function (what) { postMessage({ error: String(what) }); };
