// What the page says when the game cannot start or stops: no WebAssembly, no WebGL, a file of
// the game that did not download (with a Retry), or the game stopping on its own. Each covers
// the page with a plain message in place of a loader that would wait for ever. Written into the
// page itself (web/site.py), ahead of its loader, so it needs no download of its own.
Module.pomeloFailed = false;
function pomeloFail(kind, detail) {
  if (Module.pomeloFailed) return;
  Module.pomeloFailed = kind;
  var says = {
    wasm: ['This browser cannot run Pomelo',
           'The game needs WebAssembly, which this browser lacks or has switched off.'],
    webgl: ['This browser cannot draw Pomelo',
            'The game needs WebGL, which this browser lacks or has switched off. Switching on ' +
            'hardware acceleration in its settings, or another browser, may help.'],
    download: ['Pomelo did not finish loading',
               'A file of the game did not download' + (detail ? ' (' + detail + ')' : '') +
               '. Check the connection, then try again.'],
    stopped: ['Pomelo stopped', 'Something went wrong' + (detail ? ': ' + detail : '') + '.'],
  }[kind] || ['Pomelo stopped', String(detail || kind)];
  var show = function () {
    var status = document.getElementById('status');
    if (status) status.remove();
    var page = document.createElement('div');
    page.id = 'failure';
    page.setAttribute('role', 'alert');
    page.style.cssText = 'position:fixed;inset:0;z-index:10;display:flex;flex-direction:column;' +
      'align-items:center;justify-content:center;gap:16px;padding:24px;box-sizing:border-box;' +
      'background:#172245;color:#eee;font:18px/1.4 sans-serif;text-align:center';
    var heading = document.createElement('h1');
    heading.style.cssText = 'font-size:24px;margin:0';
    heading.textContent = says[0];
    var text = document.createElement('p');
    text.style.cssText = 'margin:0;max-width:28em';
    text.textContent = says[1];
    page.append(heading, text);
    if (kind !== 'wasm' && kind !== 'webgl') {
      var retry = document.createElement('button');
      retry.id = 'retry';
      retry.textContent = 'Retry';
      retry.style.cssText = 'min-width:120px;min-height:48px;font:bold 18px sans-serif;' +
        'border:0;border-radius:12px;background:#4fc45a;color:#fff';
      retry.onclick = function () { location.reload(); };
      page.append(retry);
    }
    document.body.append(page);
  };
  if (document.body) show(); else document.addEventListener('DOMContentLoaded', show);
}
Module.pomeloFail = pomeloFail;

// Whether the browser has WebGL the loader finds as it makes the game's own context, once the
// title is shown: a context of its own here would cost as much again, before the first paint.
if (typeof WebAssembly !== 'object') pomeloFail('wasm');

// Any stop of the runtime comes here; the page's loader says which file did not come.
Module.onAbort = function (what) {
  if (typeof WebAssembly !== 'object') pomeloFail('wasm');
  else pomeloFail('stopped', String(what || ''));
};
