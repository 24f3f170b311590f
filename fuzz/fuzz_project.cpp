// libFuzzer harness for project files: any bytes go through the streaming reader and its
// checks, and through the tree reader; a document that passes is written and read back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "project/project_file.h"
#include "project_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plovix::project;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Result<Document> streamed = read_project_bytes(bytes, plain_catalogue());
    const Result<Json> tree = parse_json(bytes);
    if (tree) {
        const Result<Document> checked = read_document(tree.value(), plain_catalogue());
        // Both roads reach the same verdict.
        if (checked.ok() != streamed.ok()) std::abort();
    }
    if (streamed) {
        const std::string text = write_document(streamed.value());
        const Result<Document> again = read_project_bytes(text, plain_catalogue());
        if (!again || write_document(again.value()) != text) std::abort();
    }
    return 0;
}
