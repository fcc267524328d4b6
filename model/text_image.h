// Reading and writing the UTF-16 text fields of record images: little-endian
// units, the whole field. Text read from outside is cut so that it ends
// inside its field.
#pragma once

#include <cstddef>

#include "bytes/byte_io.h"
#include "model/text_field.h"

namespace corvane {

template <std::size_t N>
void WriteTextField(ByteWriter& out, const char16_t (&field)[N]) {
    for (char16_t unit : field) out.U16Le(unit);
}

template <std::size_t N>
void ReadTextField(ByteReader& in, char16_t (&field)[N]) {
    for (char16_t& unit : field) unit = in.U16Le();
    TerminateText(field);
}

}  // namespace corvane
