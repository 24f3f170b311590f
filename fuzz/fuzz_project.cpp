// libFuzzer harness for project files: any bytes go through the streaming reader and its
// checks, by the fast JSON reader and by the plain one, and through the tree reader; a
// document that passes is written and read back.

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
    // Both JSON readers give the same document or the same refusal, for the same reason.
    const Result<Document> plain = read_project_bytes(bytes, plain_catalogue(), JsonReader::plain);
    if (plain.ok() != streamed.ok()) std::abort();
    if (plain ? write_document(plain.value()) != write_document(streamed.value())
              : plain.error().code != streamed.error().code ||
                    plain.error().reason != streamed.error().reason ||
                    plain.error().offset != streamed.error().offset)
        std::abort();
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
