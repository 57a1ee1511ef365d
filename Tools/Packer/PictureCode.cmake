# Writes OUTPUT, a header that holds the digest of FILES: the code that turns a drawing into the bytes of a picture.
set(digests "")
foreach(file IN LISTS FILES)
    file(MD5 ${file} digest)
    string(APPEND digests ${digest})
endforeach()
string(MD5 digest "${digests}")
file(WRITE ${OUTPUT} "#pragma once\n\nnamespace packer {\n/// Changes whenever the code that draws and encodes the pictures does.\nconstexpr char kPictureCode[] = \"${digest}\";\n}  // namespace packer\n")
