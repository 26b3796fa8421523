#!/usr/bin/env bash
# Fails if an include under src/ points up or across the layers:
#
#   engine <- framework <- data, profile <- shell, ui, gameplay, meta, net <- scenes <- main
#
# Only the programs see platform/, and only platform/ sees SDL, GL, curl or ENet. The developer's code (devconsole/,
# framework/toolkit/, and ImGui and RTTR with them) is seen by nothing that goes into the player's program.
set -euo pipefail
cd "$(dirname "$0")/../src"

grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include' . | awk '
function layerOf(path) {
    if (path ~ /^framework\/toolkit\//) return "toolkit"
    if (path ~ /^(shell|ui|gameplay|meta|net)\//) return "game"
    return path ~ /\// ? substr(path, 1, index(path, "/") - 1) : "main"
}
function libraryOf(path) {
    if (path ~ /^(SDL|GLES|GL\/|EGL\/|curl\/|enet\/)/) return "devices"
    return path ~ /^(imgui|rttr\/)/ ? "developer-libraries" : ""
}
BEGIN {
    sees["platform"] = "engine devices"
    sees["framework"] = "engine"
    sees["toolkit"] = "engine framework developer-libraries"
    sees["data"] = sees["profile"] = "engine framework"
    sees["game"] = "engine framework data profile"
    sees["scenes"] = sees["game"] " game"
    sees["devconsole"] = sees["scenes"] " scenes toolkit developer-libraries"
    sees["main"] = sees["scenes"] " scenes platform devconsole toolkit"
}
match($0, /["<][^">]+[">]/) {
    split(substr($0, 3), place, ":")
    included = substr($0, RSTART + 1, RLENGTH - 2)
    from = place[1] ~ /\/main\.cpp$/ ? "main" : layerOf(place[1])
    to = substr($0, RSTART, 1) == "<" ? libraryOf(included) : layerOf(included)
    if (to == "" || to == from || index(" " sees[from] " ", " " to " ")) next
    printf "src/%s:%s: %s may not include %s\n", place[1], place[2], from, included
    failed = 1
}
END { exit failed }' >&2
