// The sections of the settlement program's output file (.sld), found in one
// linear pass over the UTF-8 bytes of its text. A line break is CR LF, LF or
// CR; marker lines may end in blanks; a section's content runs to the first
// line that holds its closing marker and never past it, so a section with
// nothing between its markers is empty.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace hadrel::external::dsettlement::settlement_output {

using Text = std::string_view;

// The results section, "[Results]" through "[End of Results]", both included.
std::optional<Text> results_section(Text file);

// The path of the first "FILENAME : <path>" line.
std::optional<Text> file_name_path(Text file);

// Each "[Vertical]" ... "[End of Vertical]" block of the results, both markers included.
std::vector<Text> verticals(Text results);

struct Coordinate {
  char axis;   // 'X', 'Z' or '|'
  Text value;  // from the start of its line to the blanks before "="
};

// The coordinate lines "<number> =  X co-ordinate" of a vertical.
std::vector<Coordinate> coordinates(Text vertical);

// The content between the line `open` and the line `close` (which ends its line).
std::optional<Text> listed_values(Text vertical, Text open, Text close);

// Column names (one a line) and the data that follows them.
struct Columns {
  Text headers;
  Text data;
};

std::optional<Columns> stresses(Text vertical);

struct TimeSettlement {
  Text time_steps;  // digits
  Text load_steps;  // digits
  Text data;
};

std::optional<TimeSettlement> time_settlement(Text vertical);

// The time-dependent data: its column names and the text that holds its blocks per time.
std::optional<Columns> time_dependent_data(Text vertical);

struct TimeBlock {
  Text time;  // digits, a point, digits
  Text data;
};

// Each "[Vertical Data at Time]" block of the time-dependent data.
std::vector<TimeBlock> time_blocks(Text data);

// The residual settlements section of the results: its column names and rows.
std::optional<Columns> residual_settlements(Text results);

}  // namespace hadrel::external::dsettlement::settlement_output
