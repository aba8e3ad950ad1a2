#!/usr/bin/env bash
# scripts/deps against stand-ins for dpkg-query, id, sudo and apt-get: with every package
# present it says and asks nothing; otherwise it names each missing package and why before
# anything asks for root, and only a non-root user is asked through sudo.
#   deps_script.sh SCRIPTS/DEPS
set -euo pipefail
deps="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; echo "--- output:" >&2; cat "$work/log" >&2; exit 1; }

mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
name="${!#}"
for m in $FAKE_MISSING; do [ "$m" = "$name" ] && exit 1; done
printf 'install ok installed'
STUB
cat >"$work/bin/id" <<'STUB'
#!/usr/bin/env bash
echo "$FAKE_UID"
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/usr/bin/env bash
echo "<sudo $*>" >>"$FAKE_LOG"
"$@"
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "<apt-get $*>" >>"$FAKE_LOG"
STUB
chmod +x "$work/bin/"*

run() {  # UID MISSING...
    local uid="$1"; shift
    : >"$work/log"
    FAKE_UID="$uid" FAKE_MISSING="$*" FAKE_LOG="$work/log" PATH="$work/bin:$PATH" \
        "$deps" >>"$work/log" 2>&1 </dev/null || fail "scripts/deps failed"
}

run 1000
[ ! -s "$work/log" ] || fail "with every package present it said or asked something"

run 1000 appstream libsdl2-dev
first_root="$(grep -n '^<' "$work/log" | head -1 | cut -d: -f1)"
for package in appstream libsdl2-dev; do
    line="$(grep -n "^  $package  *[a-z]" "$work/log" | head -1 | cut -d: -f1)"
    [ -n "$line" ] || fail "$package is not named with its reason"
    [ "$line" -lt "$first_root" ] || fail "$package is named only after root was asked for"
done
grep -q 'sudo' <(sed -n "1,$((first_root - 1))p" "$work/log") || fail "sudo is used unannounced"
grep -qx '<sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends libsdl2-dev appstream>' "$work/log" \
    || fail "not the missing packages installed through sudo"
[ "$(grep -c '^  [a-z]' "$work/log")" -eq 2 ] || fail "packages present were named too"

run 0 xvfb
grep -q '^<sudo' "$work/log" && fail "root was asked through sudo"
grep -qx '<apt-get install -y --no-install-recommends xvfb>' "$work/log" \
    || fail "as root, the missing package was not installed"
echo "says nothing when complete; names what and why before asking for root"
