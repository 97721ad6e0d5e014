#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium as a phone (ctest runs this when
# configured with -DSTACKSTEP_WEB_TESTS=ON, as scripts/test.sh does).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web.sh --build
cd tests/web
# puppeteer-core drives the installed Chromium; it downloads no browser.
npm ci --no-audit --no-fund --loglevel=error >/dev/null
exec node --test --test-reporter=spec progress.test.mjs font.test.mjs phone.test.mjs
