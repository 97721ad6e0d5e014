// The page's merge of progress (web/progress_merge.js), run on its own: two copies of the store
// file, the kept one and the one a tab writes, become the file IndexedDB keeps.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const sandbox = {};
vm.runInNewContext(
  `${readFileSync(path.join(ROOT, 'web/progress_merge.js'), 'utf8')}\nthis.merge = StackstepProgress.merge;`,
  sandbox);
const { merge } = sandbox;

test('a write merges with what storage holds', () => {
  const cases = [
    // [what, stored, written, kept]
    ['nothing kept yet: the write', '', 'STAGE_ID = 2\n', 'STAGE_ID = 2\n'],
    ['an older tab keeps the newer clears, its settings win',
      'CLEAR_STAGE_IDS = "1,2,5"\nSKIN_ID = 1\nSTAGE_ID = 6\n',
      'CLEAR_STAGE_IDS = "1,3"\nSKIN_ID = 2\nSTAGE_ID = 4\n',
      'CLEAR_STAGE_IDS = "1,3,2,5"\nSKIN_ID = 2\nSTAGE_ID = 4\n'],
    ['best moves are the fewest, stage by stage',
      'BEST_MOVES = "1:3,4:11,7:9"\n', 'BEST_MOVES = "1:5,2:6,4:10"\n',
      'BEST_MOVES = "1:3,2:6,4:10,7:9"\n'],
    ['stars are the most', 'STARS = "1:3,2:1"\n', 'STARS = "1:2,2:2"\n', 'STARS = "1:3,2:2"\n'],
    ['a key only storage has is kept', 'VOLUME = 0.5\nUSER_NAME = "a"\n', 'VOLUME = 0.25\n',
      'VOLUME = 0.25\nUSER_NAME = "a"\n'],
    ['a damaged list gives way to the readable one', 'CLEAR_STAGE_IDS = broken\n',
      'CLEAR_STAGE_IDS = "2"\n', 'CLEAR_STAGE_IDS = "2"\n'],
    ['an empty clear list keeps the stored clears', 'CLEAR_STAGE_IDS = "4"\n',
      'CLEAR_STAGE_IDS = ""\n', 'CLEAR_STAGE_IDS = "4"\n'],
  ];
  for (const [what, stored, written, kept] of cases) assert.equal(merge(stored, written), kept, what);
});

test('merging is idempotent: the same write twice keeps the same file', () => {
  const stored = 'BEST_MOVES = "1:3"\nCLEAR_STAGE_IDS = "1,2"\n';
  const written = 'BEST_MOVES = "1:4,3:8"\nCLEAR_STAGE_IDS = "3"\nSTAGE_ID = 4\n';
  const once = merge(stored, written);
  assert.equal(merge(once, written), once);
});
