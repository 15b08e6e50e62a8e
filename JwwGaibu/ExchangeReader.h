// Reading the host's exchange file into the drawing state.
#pragma once

#include <filesystem>
#include <string_view>

// Reads the whole file, one record per line (LF or CR LF), into the drawing state. True when
// the file existed and was read to its end; false when it is missing, cannot be opened, or a
// number beyond the range of a double stopped the reading (the records before it stay).
// Throws std::bad_alloc when memory runs out; the records read so far stay.
bool ReadExchangeFile(const std::filesystem::path& path);

// Splits one line into fields and lets the first record rule that takes it change the
// drawing state. Throws RealOverflow for a number beyond the range of a double.
void ParseRecord(std::string_view line);
