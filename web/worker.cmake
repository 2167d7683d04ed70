# Writes SITE/sw.js from TEMPLATE: the site's FILES (separated by |), and as
# their version the start of a hash of their names and bytes, so that any
# change to the site makes a new version.
string(REPLACE "|" ";" files "${FILES}")
set(hashes "")
set(quoted "")
foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND hashes "${file} ${hash}\n")
    list(APPEND quoted "\"${file}\"")
endforeach()
string(SHA256 VERSION "${hashes}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
list(JOIN quoted ", " FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
