#!/usr/bin/env bash
# Every top folder of the checkout (as git tracks it: build folders and other untracked ones do
# not count) has its row in ARCHITECTURE.md's table of top folders, as `name/`.
#   top_folders_test.sh SOURCE_DIR
set -euo pipefail
source="$1"
if ! folders=$(git -C "$source" ls-files 2>/dev/null) || [ -z "$folders" ]; then
  echo "skipped: $source is no git checkout"
  exit 77
fi
table=$(sed -n '/^## Every top folder$/,/^## /p' "$source/ARCHITECTURE.md")
[ -n "$table" ] || { echo "ARCHITECTURE.md has no section \"## Every top folder\"" >&2; exit 1; }
missing=0
for folder in $(sed -n 's|^\([^/]*\)/.*|\1|p' <<<"$folders" | sort -u); do
  if ! grep -qF "| \`$folder/\` |" <<<"$table"; then
    echo "ARCHITECTURE.md does not name the top folder $folder/ in its table of top folders" >&2
    missing=1
  fi
done
exit $missing
