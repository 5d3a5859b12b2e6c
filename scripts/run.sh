#!/usr/bin/env bash
# Builds the program in release mode, lays out its folder and starts it. Arguments go to the
# program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
# Only what the program folder needs; the tests and the benchmarks are left to their commands.
cmake --build "$root/build/release" --target xq_program

bin="$root/build/release/bin"
# Debian's fairy-stockfish speaks UCCI; it is the default engine unless one of that name is there.
mkdir -p "$bin/engine"
if [[ ! -e "$bin/engine/vqchess" ]]; then
  engine=$(command -v fairy-stockfish || echo /usr/games/fairy-stockfish)
  ln -sfn "$engine" "$bin/engine/vqchess"
fi
exec "$bin/vqchess" "$@"
