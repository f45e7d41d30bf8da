#!/usr/bin/env bash
# Where roofcalc-cli finds wind.txt when the user's folder lacks it: the current folder first,
# then beside the program, then share/roofcalc next to the program's folder, then the installed
# data. A user's edited wind.txt must win over the shipped copies. The program is copied into a
# folder tree of this run's own, so the copies beside the build's programs take no part.
set -u
cli=$1
installed=$2  # the installed data folder, last in the order
base=$3       # a folder programs may run from (a temporary one may be mounted noexec)
root=$(mktemp -d "$base/lookup-order-XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/bin" "$root/share/roofcalc" "$root/work"
cp "$cli" "$root/bin/roofcalc-cli" || exit 1
fail=0

# Each copy names its second region, the one selected, after its folder; whole values read
# the same under any locale.
write() { printf 'First  0 1\n%s  0 1\n' "$1" >"$2/wind.txt"; }
write Work "$root/work"
write Beside "$root/bin"
write Shared "$root/share/roofcalc"
cd "$root/work"

region() { "$root/bin/roofcalc-cli" fastener 2>/dev/null | sed -n 's/^Регион:  //p'; }
expect() {
  local got
  got=$(region)
  [ "$got" = "$1" ] || { echo "$2: read the region '$got', expected '$1'"; fail=1; }
}

expect Work "all three folders"
rm "$root/work/wind.txt"
expect Beside "beside the program and in share/roofcalc"
rm "$root/bin/wind.txt"
expect Shared "in share/roofcalc alone"
# A folder of that name is no file: the look-up passes over it.
mkdir "$root/work/wind.txt"
expect Shared "a folder named wind.txt in the current one"
rm "$root/share/roofcalc/wind.txt"
got=$(region)
case "$got" in
  Work | Beside | Shared) echo "after every copy was removed, read '$got'"; fail=1 ;;
esac
if [ ! -e "$installed/wind.txt" ]; then
  err=$("$root/bin/roofcalc-cli" fastener 2>&1 >/dev/null)
  [ "$(printf '%s\n' "$err" | head -n 1)" = "Не найден файл региональных параметров" ] ||
    { echo "no copy anywhere, but: $err"; fail=1; }
fi

[ "$fail" -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit "$fail"
