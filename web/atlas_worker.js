// The worker's side of the atlas painter (web/atlas_painter.cpp, run here as a program): its
// one file, once written, goes to the page, which hands it to the game before the game starts.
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
  postMessage({ name: name, bytes: bytes }, [bytes.buffer]);
}];
Module.onAbort = function (what) { postMessage({ error: String(what) }); };
