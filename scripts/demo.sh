#!/usr/bin/env bash
# Sets up and builds the client, the data tool and the demo server, writes the demo world into
# build/demo-world, starts the demo server on 127.0.0.1 and runs the client on the world; the server
# stops when the client exits.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target kesto kesto-data kesto-demo-server

world=build/demo-world
build/release/tools/kesto-data demo "$world"
echo "Demo world written to $world."

# The client connects to the server its list names; the demo list names the demo server's address.
address=127.0.0.1
port=3051
if ! grep -aq "^$address,$port," "$world/line.brv"; then
    echo "demo.sh: $world/line.brv does not list $address:$port" >&2
    exit 1
fi

server_data=build/demo-server-data
build/release/tools/demoserver/kesto-demo-server --port "$port" --data-dir "$server_data" --game-dir "$world" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT

# Wait up to ten seconds until the server takes connections; it stops at once on a port in use or a
# broken account file.
listening() { (exec 3<>"/dev/tcp/$address/$port") 2>/dev/null; }
for _ in $(seq 100); do
    if listening || ! kill -0 "$server" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if ! kill -0 "$server" 2>/dev/null || ! listening; then
    echo "demo.sh: the demo server did not start on $address:$port" >&2
    exit 1
fi
echo "Demo server listening on $address:$port (accounts in $server_data)."

build/release/shell/kesto --version
build/release/shell/kesto --game-dir "$world"
