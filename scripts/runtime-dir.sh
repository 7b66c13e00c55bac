# Sourced by the scripts that run Qt programs: a private XDG_RUNTIME_DIR for this run, removed
# when the script exits, so that Qt finds one and stays quiet.
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
chmod 700 "$XDG_RUNTIME_DIR"
