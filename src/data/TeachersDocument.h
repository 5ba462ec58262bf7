#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "data/Complaint.h"

namespace zz {

// A word processor's or spreadsheet's own file, known by its bytes (a zip of XML, the older
// Office files' container, RTF, PDF), named for what it is with how to save it as text in
// Word, LibreOffice and Pages (or as CSV from a spreadsheet): read as text, such a file would
// give thousands of faults that say nothing of it. Nothing for any other bytes.
std::optional<Complaint> documentAdvice(std::span<const std::uint8_t> bytes);

}  // namespace zz
