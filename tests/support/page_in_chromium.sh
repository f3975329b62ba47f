#!/bin/bash
# Measures a published page as a browser lays it out at a given width:
#
#     tests/support/page_in_chromium.sh PAGE WIDTH
#
# prints one line of four whole numbers,
#
#     SCROLL_WIDTH WINDOW_WIDTH ROWS RIGHTMOST
#
# the document's scrollWidth, the width of its window (clientWidth), the
# number of table body rows the browser shows (rows in <tbody> with a box
# on the page), and the right edge of the element reaching furthest right
# (clipped ones too, so a column cut off by an overflow rule counts). The
# page has no sideways scrolling when SCROLL_WIDTH and RIGHTMOST are no
# more than WINDOW_WIDTH.
#
# The page itself runs no script: a wrapper page in a temporary folder loads
# a copy of it in an iframe WIDTH pixels wide, grows the iframe to the
# page's whole height (a phone's scroll bars take no width, and neither
# should the iframe's), and writes the measures into its own document, which
# headless Chromium prints once the page has loaded. CHROMIUM names another
# browser binary. Exit status 1, with the browser's messages on standard
# error, when no measure comes back.
set -u

if (($# != 2)) || [[ ! -f $1 || ! $2 =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 PAGE WIDTH (a page file, a width in pixels)" >&2
    exit 2
fi
page=$1 width=$2
chromium=${CHROMIUM:-/usr/bin/chromium}

folder=$(mktemp -d "${TMPDIR:-/tmp}/page_in_chromium.XXXXXX") || exit 1
trap 'rm -rf "$folder"' EXIT
cp "$page" "$folder/page.html" || exit 1
cat > "$folder/measure.html" <<EOF
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>measure</title></head>
<body style="margin:0">
<pre id="measures">none</pre>
<iframe id="page" src="page.html" style="border:0;display:block;width:${width}px;height:600px"></iframe>
<script>
document.getElementById('page').addEventListener('load', function () {
  var d = this.contentDocument, root = d.documentElement;
  this.style.height = (root.scrollHeight + 50) + 'px';
  var rows = 0, rightmost = 0;
  d.querySelectorAll('tbody tr').forEach(function (row) {
    if (row.getClientRects().length > 0) rows++;
  });
  d.querySelectorAll('body *').forEach(function (element) {
    var box = element.getBoundingClientRect();
    if (box.width > 0 || box.height > 0) rightmost = Math.max(rightmost, box.right + d.defaultView.scrollX);
  });
  document.getElementById('measures').textContent =
    'measures ' + root.scrollWidth + ' ' + root.clientWidth + ' ' + rows + ' ' + Math.ceil(rightmost);
});
</script>
</body></html>
EOF

# The time limit only stops a browser that hangs; a good run ends as soon
# as the page has loaded.
dom=$(timeout 120 "$chromium" --headless --no-sandbox --allow-file-access-from-files --disable-gpu \
    --user-data-dir="$folder/profile" --virtual-time-budget=5000 --dump-dom "file://$folder/measure.html" \
    2> "$folder/browser.log")
measures=$(sed -n 's|.*<pre id="measures">measures \([0-9]* [0-9]* [0-9]* [0-9]*\)</pre>.*|\1|p' <<< "$dom")
if [[ -z $measures ]]; then
    echo "$0: no measures came back from $chromium for $page" >&2
    cat "$folder/browser.log" >&2
    exit 1
fi
echo "$measures"
