/*
 * Splits decoded XML into Start, End and Done events, checking well-formedness and resolving
 * namespaces on the way. next() looks at the first unread character and hands over to the code for
 * a tag, a comment, CDATA, an instruction or text. Below that, the scans read buffer_ from read_
 * and call more() when it runs out; this may drop read bytes, so document offsets stay valid but
 * buffer indices do not. start_tag pushes onto open_ and the namespace stacks and close_element
 * pops them. Faults are thrown as XmlError with their position.
 */
#include "hadrel/external/xml/pull_reader.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <tuple>

namespace hadrel::external::xml {
namespace {

constexpr const char* kXmlPrefixNamespace = "http://www.w3.org/XML/1998/namespace";
const std::string kXmlPrefixNamespaceName = kXmlPrefixNamespace;
constexpr const char* kXmlnsPrefixNamespace = "http://www.w3.org/2000/xmlns/";

// Takes an int so that the -1 of peek() at the end of the document simply counts as no blank.
bool is_xml_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A colon passes here like a letter; whether it stands in a sensible place is decided in resolve()
// and declare_namespaces().
bool is_xml_name_start(char32_t c) {
  return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool is_xml_name_char(char32_t c) {
  return is_xml_name_start(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The ASCII bytes at which a scan of names, text or attribute values stops.
constexpr std::array<bool, 128> ascii_name_set(bool (*member)(char32_t)) {
  std::array<bool, 128> set{};
  for (char32_t c = 0; c < 128; ++c) set[c] = member(c);
  return set;
}
constexpr std::array<bool, 256> stop_byte_set(std::string_view members) {
  std::array<bool, 256> set{};
  for (char c : members) set[static_cast<unsigned char>(c)] = true;
  return set;
}
const std::array<bool, 128> kAsciiNameStart = ascii_name_set(is_xml_name_start);
const std::array<bool, 128> kAsciiNameChar = ascii_name_set(is_xml_name_char);
// "]" stops the scan so that character_data can look for "]]>".
constexpr std::array<bool, 256> kTextStop = stop_byte_set("<&]");
// Tab and line feed stop the scan because a value takes them as blanks. A carriage return needs no
// entry: DocumentInput has already turned it into a line feed.
constexpr std::array<bool, 256> kValueStop = stop_byte_set("\"'<&\t\n");

// U+20AC, for example, becomes E2 82 AC: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C.
void append_code_point(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Whether two of the first `count` items have equal keys: pairwise for a few,
// sorted for many, so that a tag with many attributes costs n log n comparisons.
template <class Items, class Key>
bool has_duplicate_key(const Items& items, std::size_t count, Key key) {
  // Eight items cost at most 28 comparisons, and no vector is allocated for them.
  if (count <= 8) {
    for (std::size_t i = 0; i < count; ++i)
      for (std::size_t j = i + 1; j < count; ++j)
        if (key(items[i]) == key(items[j])) return true;
    return false;
  }
  // Pointers are sorted and not the items, so the attributes keep their document order.
  std::vector<const typename Items::value_type*> sorted;
  for (std::size_t i = 0; i < count; ++i) sorted.push_back(&items[i]);
  std::sort(sorted.begin(), sorted.end(), [&](const auto* a, const auto* b) { return key(*a) < key(*b); });
  return std::adjacent_find(sorted.begin(), sorted.end(),
                            [&](const auto* a, const auto* b) { return key(*a) == key(*b); }) != sorted.end();
}

int reference_digit(int c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts "xmlns" and "xmlns:a" but not "xmlnsa"; the size is tested first, so name[5] exists when
// it is read.
bool is_namespace_declaration(const std::string& name) {
  return name.compare(0, 5, "xmlns") == 0 && (name.size() == 5 || name[5] == ':');
}

}  // namespace

// ---- The decoded document -----------------------------------------------------

bool XmlPullReader::more() {
  // May move the content of buffer_, so callers have to save what they scanned beforehand and take
  // their indices from read_ again afterwards.
  discard_read();
  if (in_.decode(buffer_)) return true;
  // decode() hands out the good characters before it reports a fault, so the fault lies exactly at
  // the end of the buffer.
  if (const char* fault = in_.fault()) fail_at(fault, base_ + buffer_.size());
  return false;
}

// Drops what is read and not pinned, once that is at least half the buffer, so
// that each byte is moved at most a few times.
void XmlPullReader::discard_read() {
  // read_ is an index into the buffer while pinned_ is an offset in the document, hence the
  // subtraction.
  const std::size_t keep = pinned_ == std::string::npos ? read_ : pinned_ - base_;
  // With 100 bytes in the buffer, 40 read ones stay and 50 are dropped.
  if (keep == 0 || keep * 2 < buffer_.size()) return;
  // Must come before the erase, because it counts lines and columns in the very bytes that are
  // dropped.
  base_position_ = position_at(base_ + keep);
  buffer_.erase(0, keep);
  base_ += keep;
  read_ -= keep;
}

bool XmlPullReader::ensure(std::size_t count) {
  // A loop, since one decoded piece may be as short as a single character.
  while (buffer_.size() - read_ < count)
    if (!more()) return false;
  return true;
}

// Gives a byte, not a character: for "é" it is 0xC3. The cast keeps such bytes positive and thus
// distinct from -1.
int XmlPullReader::peek() { return ensure(1) ? static_cast<unsigned char>(buffer_[read_]) : -1; }

// Works only for offsets from base_ on, which is why a tag or reference is pinned while its start
// may still be reported. Continuation bytes are skipped, so a two-byte "é" counts as one column.
Position XmlPullReader::position_at(std::size_t offset) const {
  Position position = base_position_;
  for (std::size_t at = 0; at < offset - base_; ++at) {
    const auto byte = static_cast<unsigned char>(buffer_[at]);
    if (byte == '\n') {
      ++position.line;
      position.column = 0;
    } else if ((byte & 0xC0) != 0x80) {
      ++position.column;
    }
  }
  return position;
}

void XmlPullReader::fail(const char* message) { fail_at(message, offset()); }

void XmlPullReader::fail_at(const std::string& message, std::size_t offset) {
  const Position where = position_at(offset);
  throw XmlError(message, where.line, where.column);
}

// Stops at `stop` without reading it. What was passed is copied to `kept` before more() can drop
// it from the buffer.
bool XmlPullReader::pass_to(char stop, std::string* kept) {
  for (;;) {
    const std::size_t found = buffer_.find(stop, read_);
    const std::size_t upto = found == std::string::npos ? buffer_.size() : found;
    if (kept) kept->append(buffer_, read_, upto - read_);
    read_ = upto;
    if (found != std::string::npos) return true;
    if (!more()) return false;
  }
}

bool XmlPullReader::append_until(const std::array<bool, 256>& stops, std::string& kept) {
  for (;;) {
    std::size_t at = read_;
    const std::size_t end = buffer_.size();
    while (at < end && !stops[static_cast<unsigned char>(buffer_[at])]) ++at;
    kept.append(buffer_, read_, at - read_);
    read_ = at;
    if (at < end) return true;
    if (!more()) return false;
  }
}

// The decoded buffer holds whole characters only, so a lead byte's sequence is complete.
char32_t XmlPullReader::code_point_at(std::size_t at, std::size_t& length) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(buffer_.data()) + at;
  if (bytes[0] < 0x80) {
    length = 1;
    return bytes[0];
  }
  length = bytes[0] >= 0xF0 ? 4 : bytes[0] >= 0xE0 ? 3 : 2;
  // The mask keeps the payload of the lead byte: 0x1F, 0x0F and 0x07 for lengths 2, 3 and 4.
  char32_t c = bytes[0] & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (bytes[i] & 0x3F);
  return c;
}

// ---- Events ----------------------------------------------------------------------

const std::string* XmlPullReader::attribute(std::string_view local) const {
  // Finds attributes without a namespace only. The pointer leads into attributes_, which the next
  // start tag overwrites.
  for (const Attribute& attribute : attributes_)
    if (attribute.ns.empty() && attribute.local == local) return &attribute.value;
  return nullptr;
}

XmlPullReader::Event XmlPullReader::next() {
  // Cleared once per event and not per token, so text on both sides of a comment or a CDATA
  // section comes out as one string.
  text_.clear();
  // The second half of "<a/>": its Start was given by the previous call, and its End follows here
  // without reading anything.
  if (close_pending_) {
    close_pending_ = false;
    close_element();
    return Event::End;
  }
  for (;;) {
    const int c = peek();
    if (c < 0) {
      // Also reached when the document ends while elements are still open, as root_done_ is set
      // only by the closing of the root.
      if (!root_done_) fail("no element found");
      return Event::Done;
    }
    if (c == '<') {
      const std::size_t tag = offset();
      // Keeps the "<" in the buffer until the tag is complete, so that faults such as a duplicate
      // attribute can still be located at its beginning.
      pinned_ = tag;
      ++read_;
      const int after = peek();
      if (after == '?' || after == '!') {
        pinned_ = std::string::npos;  // their faults are reported where they are met
        ++read_;
        if (after == '?') {
          // Offset 0 is the one place where an XML declaration may stand; a byte order mark does
          // not count, as DocumentInput has removed it.
          processing_instruction(tag == 0);
        } else {
          markup_declaration();
        }
        continue;
      }
      if (root_done_) refuse_tag_after_document_element(tag, after);
      if (after == '/') {
        ++read_;
        end_tag(tag);
      } else {
        start_tag(tag);
      }
      pinned_ = std::string::npos;
      return after == '/' ? Event::End : Event::Start;
    }
    if (depth_ == 0) {
      if (!is_xml_space(c)) fail(root_done_ ? "junk after document element" : "syntax error");
      ++read_;
      continue;
    }
    character_data();
  }
}

// After the document element only comments, processing instructions and
// blanks may stand; a tag there is refused where it begins, as a second
// document element.
void XmlPullReader::refuse_tag_after_document_element(std::size_t tag, int after) {
  if (after < 0) fail_at("unclosed token", tag);
  // Bytes from 0x80 on must be sorted out first, since the table has only 128 entries. They count
  // as the start of a name without being decoded.
  if (after >= 0x80 || (after != ':' && kAsciiNameStart[after])) fail_at("junk after document element", tag);
  fail(kInvalidToken);
}

// ---- Tokens --------------------------------------------------------------------------

bool XmlPullReader::skip_space() {
  bool skipped = false;
  while (is_xml_space(peek())) {
    ++read_;
    skipped = true;
  }
  return skipped;
}

void XmlPullReader::read_name(std::string& name) {
  name.clear();
  for (;;) {
    std::size_t at = read_;
    const std::size_t end = buffer_.size();
    while (at < end) {
      const auto byte = static_cast<unsigned char>(buffer_[at]);
      // True only for the first character of the whole name: when a name continues in the next
      // piece, `name` is no longer empty and digits or hyphens remain allowed.
      const bool first = name.empty() && at == read_;
      if (byte < 0x80) {
        if (!(first ? kAsciiNameStart : kAsciiNameChar)[byte]) break;
        ++at;
        continue;
      }
      std::size_t length = 0;
      const char32_t c = code_point_at(at, length);
      if (!(first ? is_xml_name_start(c) : is_xml_name_char(c))) break;
      at += length;
    }
    name.append(buffer_, read_, at - read_);
    read_ = at;
    // Stopping before the end of the buffer means that a character outside the name was met;
    // otherwise the name may go on in the next piece.
    if (at < end || !more()) break;
  }
  if (name.empty()) fail(peek() < 0 ? "unclosed token" : kInvalidToken);
}

void XmlPullReader::expect(char c) {
  const int found = peek();
  if (found < 0) fail("unclosed token");
  if (found != static_cast<unsigned char>(c)) fail(kInvalidToken);
  ++read_;
}

void XmlPullReader::reference(std::string& out) {
  const std::size_t start = offset();
  // Inside a tag the pin already lies further back and must stay there; in plain text the
  // reference pins its own start. The old value is put back at the end.
  const std::size_t pinned = pinned_;
  if (pinned_ == std::string::npos) pinned_ = start;
  ++read_;
  if (peek() == '#') {
    ++read_;
    const bool hex = peek() == 'x';
    if (hex) ++read_;
    char32_t value = 0;
    std::size_t digits = 0;
    for (int c = peek(); c != ';'; c = peek()) {
      const int digit = reference_digit(c, hex);
      if (digit < 0) fail(c < 0 ? "unclosed token" : kInvalidToken);
      ++read_;
      // Stops growing once it is past 0x10FFFF, so a long row of digits cannot wrap round to a
      // valid character. "&#x41;" gives 4 * 16 + 1 = 65, an "A".
      value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
      ++digits;
    }
    ++read_;
    if (digits == 0 || !is_xml_char(value)) fail_at("reference to invalid character number", start);
    // Goes straight to the output without being scanned again: "&#60;" is a literal "<", and
    // "&#10;" in an attribute value stays a line feed where a written one becomes a blank.
    append_code_point(out, value);
  } else {
    std::string name;
    read_name(name);
    expect(';');
    if (name == "lt") {
      out += '<';
    } else if (name == "gt") {
      out += '>';
    } else if (name == "amp") {
      out += '&';
    } else if (name == "quot") {
      out += '"';
    } else if (name == "apos") {
      out += '\'';
    } else {
      // No other entity can exist, because markup_declaration refuses the document type in which
      // one would be declared.
      fail_at("undefined entity &" + name + ";", start);
    }
  }
  pinned_ = pinned;
}

void XmlPullReader::attribute_value(std::string& value) {
  const int quote = peek();
  if (quote != '"' && quote != '\'') fail(quote < 0 ? "unclosed token" : kInvalidToken);
  ++read_;
  value.clear();
  for (;;) {
    if (!append_until(kValueStop, value)) fail("unclosed token");
    const char c = buffer_[read_];
    if (c == quote) {
      ++read_;
      return;
    }
    if (c == '<') fail(kInvalidToken);
    if (c == '&') {
      reference(value);
      continue;
    }
    value += c == '"' || c == '\'' ? c : ' ';  // the other quote, or a blank read as " "
    ++read_;
  }
}

void XmlPullReader::start_tag(std::size_t tag) {
  // Entries beyond depth_ are left over from closed elements and used again, which saves
  // allocating their strings anew.
  if (depth_ == open_.size()) open_.emplace_back();
  OpenElement& element = open_[depth_];
  read_name(element.qname);
  raw_count_ = 0;
  for (;;) {
    const bool spaced = skip_space();
    const int c = peek();
    if (c == '>') {
      ++read_;
      break;
    }
    if (c == '/') {
      ++read_;
      expect('>');
      close_pending_ = true;
      break;
    }
    // Attributes need a blank between them: in <a b="1"c="2"> the reading fails at the "c".
    if (!spaced) fail(c < 0 ? "unclosed token" : kInvalidToken);
    if (raw_count_ == raw_attributes_.size()) raw_attributes_.emplace_back();
    RawAttribute& attribute = raw_attributes_[raw_count_++];
    read_name(attribute.name);
    skip_space();
    expect('=');
    skip_space();
    attribute_value(attribute.value);
  }
  auto raw_name = [](const RawAttribute& attribute) -> const std::string& { return attribute.name; };
  // Compares the names as written, which is enough for attributes without a prefix. With prefixes
  // the same name can hide behind two spellings, so they are compared again after resolving.
  if (has_duplicate_key(raw_attributes_, raw_count_, raw_name)) fail_at("duplicate attribute", tag);
  const std::size_t bound_before = bound_prefixes_.size();
  // Has to be done before any name is resolved, since a declaration applies to the element that
  // carries it and to attributes written before it, as in <p:a p:x="1" xmlns:p="u">.
  declare_namespaces(tag);
  // Tells close_element how many bindings to take off again.
  element.bindings = bound_prefixes_.size() - bound_before;
  resolve(element.qname, true, element.ns, element.local, tag);
  std::size_t count = 0;
  bool prefixed = false;
  for (std::size_t i = 0; i < raw_count_; ++i) {
    RawAttribute& raw = raw_attributes_[i];
    if (is_namespace_declaration(raw.name)) continue;
    if (count == attributes_.size()) attributes_.emplace_back();
    Attribute& attribute = attributes_[count++];
    resolve(raw.name, false, attribute.ns, attribute.local, tag);
    // Hands the value over without a copy; the raw entry keeps the old string's storage for a
    // later tag.
    attribute.value.swap(raw.value);
    prefixed = prefixed || !attribute.ns.empty();
  }
  attributes_.resize(count);
  // Catches p:x and q:x when both prefixes are bound to the same namespace.
  if (prefixed && has_duplicate_key(attributes_, count, [](const Attribute& a) { return std::tie(a.ns, a.local); }))
    fail_at("duplicate attribute", tag);
  // current_ is the index of this element, depth_ the number of open ones.
  current_ = depth_++;
}

// A tag is written "{namespace}local", so a namespace holding "}" would make
// a tag that splits two ways: refused, as ET's parser refuses it.
void XmlPullReader::declare_namespaces(std::size_t tag) {
  for (std::size_t i = 0; i < raw_count_; ++i) {
    const auto& [name, uri] = raw_attributes_[i];
    if (!is_namespace_declaration(name)) continue;
    if (name.size() == 5) {
      if (uri == kXmlPrefixNamespace || uri == kXmlnsPrefixNamespace)
        fail_at("reserved namespace name must not be the default namespace", tag);
      if (uri.find('}') != std::string::npos) fail_at("syntax error", tag);
      // An empty uri is bound too: xmlns="" hides an outer default namespace, and names inside
      // come out without one. For a prefix the same is refused below.
      bind("", uri);
      continue;
    }
    prefix_.assign(name, 6);
    if (prefix_.empty() || prefix_.find(':') != std::string::npos) fail_at(kInvalidToken, tag);
    if (prefix_ == "xmlns") fail_at("reserved prefix (xmlns) must not be declared or undeclared", tag);
    if (uri.find('}') != std::string::npos) fail_at("syntax error", tag);
    // The first part demands that both sides agree: "xml" may be declared only with its own
    // namespace, and no other prefix may take that namespace.
    if ((prefix_ == "xml") != (uri == kXmlPrefixNamespace) || uri == kXmlnsPrefixNamespace)
      fail_at("reserved prefix (xml) must not be undeclared or bound to another namespace name", tag);
    if (uri.empty()) fail_at("must not undeclare prefix", tag);
    bind(prefix_, uri);
  }
}

void XmlPullReader::bind(const std::string& prefix, const std::string& uri) {
  // Each prefix has its own stack of namespaces with the innermost last; bound_prefixes_ records
  // the order in which they have to be undone.
  namespaces_[prefix].push_back(uri);
  bound_prefixes_.push_back(prefix);
}

const std::string* XmlPullReader::namespace_of(const std::string& prefix) const {
  if (prefix == "xml") return &kXmlPrefixNamespaceName;
  if (bound_prefixes_.empty()) return nullptr;
  const auto found = namespaces_.find(prefix);
  // A prefix whose elements are closed keeps an entry with an empty stack, so finding the key
  // alone does not mean that it is bound.
  return found == namespaces_.end() || found->second.empty() ? nullptr : &found->second.back();
}

void XmlPullReader::resolve(const std::string& qname, bool element, std::string& ns, std::string& local,
                            std::size_t tag) {
  const std::size_t colon = qname.find(':');
  if (colon == std::string::npos) {
    local = qname;
    // The default namespace applies to elements only: in <a xmlns="u" x="1"> the element is in
    // "u", the attribute x in none.
    const std::string* default_namespace = element ? namespace_of(std::string()) : nullptr;
    if (default_namespace) {
      ns = *default_namespace;
    } else {
      ns.clear();
    }
    return;
  }
  // Refuses ":a", "a:" and "a:b:c".
  if (colon == 0 || colon + 1 == qname.size() || qname.find(':', colon + 1) != std::string::npos)
    fail_at(kInvalidToken, tag);
  local.assign(qname, colon + 1);
  prefix_.assign(qname, 0, colon);
  const std::string* bound = namespace_of(prefix_);
  if (!bound) fail_at("unbound prefix", tag);
  ns = *bound;
}

void XmlPullReader::end_tag(std::size_t tag) {
  read_name(end_name_);
  skip_space();
  expect('>');
  // Compares the names as written, so a different prefix for the same namespace does not match.
  // The test of depth_ comes first, as there is no entry to look at when nothing is open.
  if (depth_ == 0 || open_[depth_ - 1].qname != end_name_) fail_at("mismatched tag", tag);
  close_element();
}

void XmlPullReader::close_element() {
  // The entry remains in open_ after the closing, so its namespace and local name can still be
  // read at the End event.
  current_ = --depth_;
  for (std::size_t i = 0; i < open_[current_].bindings; ++i) {
    namespaces_[bound_prefixes_.back()].pop_back();
    bound_prefixes_.pop_back();
  }
  root_done_ = depth_ == 0;
}

// Text up to the next markup; "]]>" may not stand in it.
void XmlPullReader::character_data() {
  for (;;) {
    // The end of the document is no fault here: next() meets it again and reports the missing end
    // tag.
    if (!append_until(kTextStop, text_)) return;
    const char c = buffer_[read_];
    if (c == '<') return;
    if (c == '&') {
      reference(text_);
      continue;
    }
    std::size_t brackets = 0;
    while (peek() == ']') {
      text_ += ']';
      ++read_;
      ++brackets;
    }
    // Counting the whole row catches "]]]>" as well, while "]" or "]]" before anything else is
    // ordinary text.
    if (brackets >= 2 && peek() == '>') fail(kInvalidToken);
  }
}

// After "<!": a comment, a CDATA section or a refused document type declaration.
void XmlPullReader::markup_declaration() {
  const int c = peek();
  if (c == '-') {
    ++read_;
    expect('-');
    comment();
    return;
  }
  if (c == '[') {
    ++read_;
    // CDATA is character data and so may stand only inside an element.
    if (depth_ == 0) fail(kInvalidToken);
    for (char expected : std::string_view("CDATA[")) expect(expected);
    cdata_section();
    return;
  }
  std::string name;
  read_name(name);
  if (name == "DOCTYPE") fail("document type declarations are refused");
  fail(kInvalidToken);
}

void XmlPullReader::comment() {
  for (;;) {
    if (!pass_to('-', nullptr)) fail("unclosed token");
    ++read_;
    // A single hyphen is part of the comment; two must be followed by ">", so "<!--a--b-->" fails
    // at the "b".
    if (peek() == '-') {
      ++read_;
      expect('>');
      return;
    }
  }
}

void XmlPullReader::cdata_section() {
  for (;;) {
    if (!pass_to(']', &text_)) fail("unclosed CDATA section");
    ++read_;
    // In "]]]>" the first bracket is followed by "]]" and kept as text, and the other two close
    // the section. If the document ends here, the next round of the loop reports it.
    if (ensure(2) && buffer_[read_] == ']' && buffer_[read_ + 1] == '>') {
      read_ += 2;
      return;
    }
    text_ += ']';
  }
}

void XmlPullReader::processing_instruction(bool at_document_start) {
  std::string target;
  read_name(target);
  // The bit 0x20 turns capitals into small letters, so "XML" or "Xml" is refused as well and only
  // the exact "xml" at offset 0 gets through.
  if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l') {
    if (target != "xml" || !at_document_start) fail("XML or text declaration not at start of entity");
    xml_declaration();
    in_.settle();
    return;
  }
  const int c = peek();
  if (c == '?') {
    ++read_;
    expect('>');
  } else {
    if (!is_xml_space(c)) fail(c < 0 ? "unclosed token" : kInvalidToken);
    for (;;) {
      if (!pass_to('?', nullptr)) fail("unclosed token");
      ++read_;
      if (peek() == '>') {
        ++read_;
        break;
      }
    }
  }
  // An instruction such as "<?xml-stylesheet" also begins with "<?xml" and so makes the input
  // decode only up to each ">"; without this call it would go on like that to the end.
  if (at_document_start) in_.settle();
}

// One name="value" of the XML declaration; false at its closing "?".
bool XmlPullReader::pseudo_attribute(std::string& name, std::string& value) {
  const bool spaced = skip_space();
  // The "?" is left unread, as xml_declaration still expects it together with the ">".
  if (peek() == '?') return false;
  if (!spaced) fail("XML declaration not well-formed");
  read_name(name);
  skip_space();
  expect('=');
  skip_space();
  const int quote = peek();
  if (quote != '"' && quote != '\'') fail("XML declaration not well-formed");
  ++read_;
  value.clear();
  for (int c = peek(); c != quote; c = peek()) {
    if (c < 0) fail("unclosed token");
    if (c >= 0x80) fail("XML declaration not well-formed");
    value += static_cast<char>(c);
    ++read_;
  }
  ++read_;
  return true;
}

void XmlPullReader::xml_declaration() {
  std::string name, value;
  // "1.0" and "1.1" pass; "1." is too short, and "2.0" has the wrong beginning.
  if (!pseudo_attribute(name, value) || name != "version" || value.size() < 3 || value.compare(0, 2, "1.") != 0 ||
      value.find_first_not_of("0123456789", 2) != std::string::npos)
    fail("XML declaration not well-formed");
  // A pair that was read but not used stays in `name` and `value` for the next test. This enforces
  // the order: an encoding after standalone is claimed by no test and fails at the last one.
  bool more_attributes = pseudo_attribute(name, value);
  if (more_attributes && name == "encoding") {
    if (value.empty() || !std::isalpha(static_cast<unsigned char>(value[0])) ||
        value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-") !=
            std::string::npos)
      fail("XML declaration not well-formed");
    // Must happen before the closing ">" is passed, while the rest of the document is still
    // undecoded.
    if (const char* fault = in_.declare_encoding(value)) fail(fault);
    more_attributes = pseudo_attribute(name, value);
  }
  if (more_attributes && name == "standalone") {
    if (value != "yes" && value != "no") fail("XML declaration not well-formed");
    more_attributes = pseudo_attribute(name, value);
  }
  if (more_attributes) fail("XML declaration not well-formed");
  expect('?');
  expect('>');
}

}  // namespace hadrel::external::xml
