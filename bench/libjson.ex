-- The library's JSON: parsing a document of about 10 MB (objects, arrays,
-- strings with escapes and Cyrillic, integers, doubles, true, null) and
-- writing it back; a few of its values and the written length are printed.
include json.e
include utf8.e

sequence text, out, items
object doc, item
atom ids, prices
text = "{\"count\": 80000, \"items\": ["
for i = 1 to 80000 do
    text &= sprintf("{\"id\": %d, \"name\": \"товар %d\", \"price\": %d.25, \"tags\": [\"a\", \"б\", %d], ",
                    {i, i, remainder(i * 7, 1000), remainder(i, 10)})
    text &= "\"ok\": true, \"note\": null, \"q\": \"say \\\"hi\\\"\\n\\u0416\"},\n"
end for
text[$ - 1] = ']'
text[$] = '}'
doc = json_parse(text)
items = map_get(doc[2], "items", 0)
items = items[2]
ids = 0
prices = 0
for i = 1 to length(items) do
    item = items[i][2]
    ids += map_get(item, "id", 0)
    prices += map_get(item, "price", 0)
end for
out = utf8_encode(json_write(doc))
printf(1, "%d %d %d %d %d\n", {length(utf8_encode(text)), length(items), ids, prices, length(out)})
json_free(doc)
