# The zip a club unpacks: halvex.exe, handicap.dat, README.txt and
# LICENSE.txt in one folder, the text files with Windows line ends; the
# program needs no DLL beside it (only the system's own), runs from the
# unpacked folder under Wine, and reads the class table shipped beside it.
# Usage: zip_test.sh path/to/halvex-VERSION-windows-x64.zip
set -u
if [[ $# -ne 1 || ! -f $1 ]]; then
    echo "usage: $0 path/to/halvex-VERSION-windows-x64.zip" >&2
    exit 2
fi
zip=$(realpath "$1")
tree=$(realpath "$(dirname "$0")/../..")
source "$(dirname "$0")/wine_session.sh"

folder=$(basename "$zip" .zip)
python3 - "$zip" "$WORK" <<'PYTHON' || fail "the zip cannot be unpacked"
import sys, zipfile
zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])
PYTHON
names=$(cd "$WORK/$folder" 2> /dev/null && ls | tr '\n' ' ')
[[ $names == "LICENSE.txt README.txt halvex.exe handicap.dat " ]] || fail "the zip's folder holds: $names"
for text in README.txt LICENSE.txt; do
    lines=$(wc -l < "$WORK/$folder/$text")
    [[ $lines -gt 0 && $(grep -c $'\r$' "$WORK/$folder/$text") == "$lines" ]] || fail "$text has lines without CR LF"
done
grep -q 'LOCALAPPDATA%\\halvex' "$WORK/$folder/README.txt" || fail "README.txt does not say where the recovery file is"

# The DLLs it loads are the system's own.
imports=$(x86_64-w64-mingw32-objdump -p "$WORK/$folder/halvex.exe" | sed -n 's/^\s*DLL Name: //p' | tr 'a-z' 'A-Z' | sort | tr '\n' ' ')
for dll in $imports; do
    [[ $dll =~ ^(KERNEL32|ADVAPI32|MSVCRT)\.DLL$ ]] || fail "halvex.exe needs $dll"
done

# Started in another folder, it finds its class table beside itself: the
# table of a race's boats gives their numbers from it.
mkdir "$WORK/race"
laser=$(tr -d '\r' < "$WORK/$folder/handicap.dat" | grep -A1 -x 'LASER *' | sed -n '2p' | tr -d ' ')
cp "$tree/tests/files/fixtures/members.csv" "$WORK/race/"
version=$(cd "$WORK/race" && wine "$WORK/$folder/halvex.exe" --version 2> /dev/null)
[[ $version == "halvex "* ]] || fail "halvex.exe --version says: $version"
(cd "$WORK/race" && wine "$WORK/$folder/halvex.exe" --entries members.csv NEW.HVX > "$WORK/out" 2>&1) ||
    fail "--entries from the unpacked folder: $(cat "$WORK/out")"
# The first boat, a Laser without a rating, has the shipped table's number.
[[ $(sed -n 11p "$WORK/race/NEW.HVX" 2> /dev/null | tr -d ' \r') == "$laser" ]] ||
    fail "the Laser's number is not the shipped table's $laser: $(sed -n 7,11p "$WORK/race/NEW.HVX")"
[[ ! -e $WORK/race/handicap.dat ]] || fail "a class table was written in the start folder"

finish "the zip unpacks into a program that runs"
