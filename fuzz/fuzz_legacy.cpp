// libFuzzer harness for the legacy reader: any bytes are read, converted to a project
// document's text, and through the document road of opening, in bounded time and memory.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "project/legacy_reader.h"
#include "project_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)plovix::project::convert_legacy(bytes);
    (void)plovix::project::read_legacy_document(bytes, plain_catalogue());
    return 0;
}
