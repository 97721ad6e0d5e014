// How the progress a tab writes joins what the browser already holds, so that a second tab (or
// an older one) never takes a clear away: the cleared stages are the union of both, best moves
// the fewest and stars the most of either, and every other key (settings, the stage last played)
// is the writer's; a key only the stored copy has is kept. Both are store files, one
// `KEY = value` line a key; a list either side cannot read gives way to the other side's.
var StackstepProgress = (function () {
  'use strict';
  var LINE = /^([A-Za-z0-9_]+) = (.*)$/;

  function entries(text) {
    var map = new Map();
    (text || '').split('\n').forEach(function (line) {
      var m = LINE.exec(line);
      if (m) map.set(m[1], m[2]);
    });
    return map;
  }

  function unquote(value) {
    var m = /^"(.*)"$/.exec(value || '');
    return m ? m[1] : null;
  }

  // "1,4,2": the ids in the order they were first cleared, the writer's first.
  function unionIds(written, stored) {
    var ids = [];
    [written, stored].forEach(function (value) {
      var text = unquote(value);
      if (text === null) return;
      (text.match(/\d+/g) || []).forEach(function (id) {
        if (ids.indexOf(Number(id)) < 0) ids.push(Number(id));
      });
    });
    return '"' + ids.join(',') + '"';
  }

  // "1:3,4:11": one count per stage id, the better of both, ids in increasing order.
  function bestPairs(written, stored, better) {
    var best = new Map();
    [written, stored].forEach(function (value) {
      var text = unquote(value);
      if (text === null) return;
      var pair = /(\d+)\s*:\s*(\d+)/g;
      var m;
      while ((m = pair.exec(text))) {
        var id = Number(m[1]);
        var count = Number(m[2]);
        best.set(id, best.has(id) ? better(best.get(id), count) : count);
      }
    });
    var ids = Array.from(best.keys()).sort(function (a, b) { return a - b; });
    return '"' + ids.map(function (id) { return id + ':' + best.get(id); }).join(',') + '"';
  }

  function mergeValue(key, written, stored) {
    if (stored === undefined) return written;
    if (key === 'CLEAR_STAGE_IDS') return unionIds(written, stored);
    if (key === 'BEST_MOVES') return bestPairs(written, stored, Math.min);
    if (/STARS/.test(key)) {
      if (/^-?\d+$/.test(written) && /^-?\d+$/.test(stored))
        return String(Math.max(Number(written), Number(stored)));
      return bestPairs(written, stored, Math.max);
    }
    return written;
  }

  // The file to keep: the writer's lines in its order, merged, then the keys only storage had.
  function merge(storedText, writtenText) {
    var stored = entries(storedText);
    var written = entries(writtenText);
    var lines = [];
    written.forEach(function (value, key) {
      lines.push(key + ' = ' + mergeValue(key, value, stored.get(key)));
    });
    stored.forEach(function (value, key) {
      if (!written.has(key)) lines.push(key + ' = ' + value);
    });
    return lines.length ? lines.join('\n') + '\n' : '';
  }

  return { merge: merge };
})();
