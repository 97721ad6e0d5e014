// The browser build's font subset holds every character the game writes, those its sources
// write as escapes (the key hints' arrows) among them.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const FONT = path.join(ROOT, 'build-web/assets/fonts/game.ttf');

test('the subset font has the arrows of the key hints', () => {
  const script = [
    'import sys',
    `sys.path.insert(0, ${JSON.stringify(path.join(ROOT, 'web'))})`,
    'import subset_font',
    'from fontTools.ttLib import TTFont',
    'wanted = {ord(c) for c in subset_font.characters()}',
    `have = set(TTFont(${JSON.stringify(FONT)}).getBestCmap())`,
    'print(" ".join("%X" % c for c in range(0x2190, 0x2194) if c in wanted and c in have))',
  ].join('\n');
  const run = spawnSync('/usr/bin/python3', ['-c', script], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  assert.equal(run.stdout.trim(), '2190 2191 2192 2193');
});
