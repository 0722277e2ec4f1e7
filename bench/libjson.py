# JSON: parsing a document of about 10 MB (objects, arrays, strings with
# escapes and Cyrillic, integers, doubles, true, null) and writing it back,
# with Python's json module; a few of its values and the written length are
# printed.
import json

parts = ['{"count": 80000, "items": [']
for i in range(1, 80001):
    parts.append('{"id": %d, "name": "товар %d", "price": %d.25, "tags": ["a", "б", %d], '
                 % (i, i, (i * 7) % 1000, i % 10))
    parts.append('"ok": true, "note": null, "q": "say \\"hi\\"\\n\\u0416"},\n')
text = "".join(parts)
text = text[:-2] + "]}"
doc = json.loads(text)
items = doc["items"]
ids = 0
prices = 0
for item in items:
    ids += item["id"]
    prices += item["price"]
out = json.dumps(doc, ensure_ascii=False, separators=(",", ":")).encode()
print("%d %d %d %d %d" % (len(text.encode()), len(items), ids, prices, len(out)))
