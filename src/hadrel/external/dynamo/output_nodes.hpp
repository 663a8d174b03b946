// The value of one node in the output file that a run writes: the "value" of
// the first "output0" child of the "Node" element whose "guid", without its
// dashes, is the id looked for.
#pragma once

#include <optional>
#include <string>

#include "hadrel/external/xml/document_input.hpp"

namespace hadrel::external::dynamo {

// Reads up to the end of the first matching "Node" and no further. Null when
// no "Node" matches (an absent `id` matches none) or the match has no value.
// Only the elements still open are held, so a large output stays small.
std::optional<std::string> find_node_output(xml::ChunkSource& source, const std::optional<std::string>& id);

}  // namespace hadrel::external::dynamo
