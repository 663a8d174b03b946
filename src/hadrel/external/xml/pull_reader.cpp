#include "hadrel/external/xml/pull_reader.hpp"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace hadrel::external::xml {
namespace {

constexpr const char* kInvalidToken = "not well-formed (invalid token)";
constexpr const char* kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
const std::string kXmlNamespaceName = kXmlNamespace;
constexpr const char* kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

bool is_space(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool is_name_start(char32_t c) {
  return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool is_name_char(char32_t c) {
  return is_name_start(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

void append_utf8(std::string& out, char32_t c) {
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

// Whether two items of `items` have equal keys; sorted, so that a tag with
// many attributes costs no more than n log n comparisons.
template <class Items, class Key>
bool has_duplicate(const Items& items, Key key) {
  if (items.size() < 2) return false;
  std::vector<const typename Items::value_type*> sorted;
  for (const auto& item : items) sorted.push_back(&item);
  std::sort(sorted.begin(), sorted.end(), [&](const auto* a, const auto* b) { return key(*a) < key(*b); });
  return std::adjacent_find(sorted.begin(), sorted.end(),
                            [&](const auto* a, const auto* b) { return key(*a) == key(*b); }) != sorted.end();
}

int digit_value(char32_t c, bool hex) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (hex && c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (hex && c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

}  // namespace

const std::string* XmlPullReader::attribute(std::string_view local) const {
  for (const Attribute& attribute : attributes_)
    if (attribute.ns.empty() && attribute.local == local) return &attribute.value;
  return nullptr;
}

XmlPullReader::Event XmlPullReader::next() {
  text_.clear();
  if (close_pending_) {
    close_pending_ = false;
    close_element();
    return Event::End;
  }
  for (;;) {
    const char32_t c = in_.peek();
    if (c == kEnd) {
      if (!root_done_) in_.fail("no element found");
      return Event::Done;
    }
    if (c == '<') {
      const bool at_document_start = in_.at_start();
      const Position tag = in_.position();
      in_.take();
      const char32_t after = in_.peek();
      if (after == '?') {
        in_.take();
        processing_instruction(at_document_start);
        continue;
      }
      if (after == '!') {
        in_.take();
        markup_declaration();
        continue;
      }
      if (root_done_) in_.fail("junk after document element");
      if (after == '/') {
        in_.take();
        end_tag(tag);
        return Event::End;
      }
      start_tag(tag);
      return Event::Start;
    }
    if (open_.empty()) {
      if (!is_space(c)) in_.fail(root_done_ ? "junk after document element" : "syntax error");
      in_.take();
      continue;
    }
    character_data();
  }
}

bool XmlPullReader::skip_space() {
  bool skipped = false;
  while (is_space(in_.peek())) {
    in_.take();
    skipped = true;
  }
  return skipped;
}

std::string XmlPullReader::read_name() {
  std::string name;
  const char32_t first = in_.peek();
  if (first == kEnd) in_.fail("unclosed token");
  if (!is_name_start(first)) in_.fail(kInvalidToken);
  append_utf8(name, in_.take());
  while (is_name_char(in_.peek())) append_utf8(name, in_.take());
  return name;
}

void XmlPullReader::expect(char32_t c) {
  const char32_t found = in_.peek();
  if (found == kEnd) in_.fail("unclosed token");
  if (found != c) in_.fail(kInvalidToken);
  in_.take();
}

void XmlPullReader::reference(std::string& out) {
  const Position start = in_.position();
  in_.take();
  if (in_.peek() == '#') {
    in_.take();
    const bool hex = in_.peek() == 'x';
    if (hex) in_.take();
    char32_t value = 0;
    std::size_t digits = 0;
    for (char32_t c = in_.take(); c != ';'; c = in_.take()) {
      const int digit = digit_value(c, hex);
      if (digit < 0) in_.fail(c == kEnd ? "unclosed token" : kInvalidToken);
      value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
      ++digits;
    }
    if (digits == 0 || !is_xml_char(value)) in_.fail("reference to invalid character number", start);
    append_utf8(out, value);
    return;
  }
  const std::string name = read_name();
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
    in_.fail("undefined entity &" + name + ";", start);
  }
}

std::string XmlPullReader::attribute_value() {
  const char32_t quote = in_.take();
  if (quote != '"' && quote != '\'') in_.fail(quote == kEnd ? "unclosed token" : kInvalidToken);
  std::string value;
  for (char32_t c = in_.peek(); c != quote; c = in_.peek()) {
    if (c == kEnd) in_.fail("unclosed token");
    if (c == '<') in_.fail(kInvalidToken);
    if (c == '&') {
      reference(value);
    } else {
      append_utf8(value, is_space(c) ? U' ' : c);
      in_.take();
    }
  }
  in_.take();
  return value;
}

void XmlPullReader::start_tag(Position tag) {
  std::string qname = read_name();
  raw_attributes_.clear();
  for (;;) {
    const bool spaced = skip_space();
    const char32_t c = in_.peek();
    if (c == '>') {
      in_.take();
      break;
    }
    if (c == '/') {
      in_.take();
      expect('>');
      close_pending_ = true;
      break;
    }
    if (!spaced) in_.fail(c == kEnd ? "unclosed token" : kInvalidToken);
    std::string name = read_name();
    skip_space();
    expect('=');
    skip_space();
    std::string value = attribute_value();
    raw_attributes_.emplace_back(std::move(name), std::move(value));
  }
  if (has_duplicate(raw_attributes_, [](const auto& attribute) { return std::tie(attribute.first); }))
    in_.fail("duplicate attribute", tag);
  const std::size_t bound_before = bound_prefixes_.size();
  declare_namespaces(tag);
  open_.push_back({std::move(qname), bound_prefixes_.size() - bound_before});
  resolve(open_.back().qname, true, ns_, local_, tag);
  attributes_.clear();
  for (auto& [name, value] : raw_attributes_) {
    if (name == "xmlns" || name.compare(0, 6, "xmlns:") == 0) continue;
    Attribute attribute;
    resolve(name, false, attribute.ns, attribute.local, tag);
    attribute.value = std::move(value);
    attributes_.push_back(std::move(attribute));
  }
  if (has_duplicate(attributes_, [](const Attribute& attribute) { return std::tie(attribute.ns, attribute.local); }))
    in_.fail("duplicate attribute", tag);
}

void XmlPullReader::declare_namespaces(Position tag) {
  for (const auto& [name, uri] : raw_attributes_) {
    if (name == "xmlns") {
      if (uri == kXmlNamespace || uri == kXmlnsNamespace)
        in_.fail("reserved namespace name must not be the default namespace", tag);
      bind("", uri);
      continue;
    }
    if (name.compare(0, 6, "xmlns:") != 0) continue;
    std::string prefix = name.substr(6);
    if (prefix.empty() || prefix.find(':') != std::string::npos) in_.fail(kInvalidToken, tag);
    if (prefix == "xmlns") in_.fail("reserved prefix (xmlns) must not be declared or undeclared", tag);
    if ((prefix == "xml") != (uri == kXmlNamespace) || uri == kXmlnsNamespace)
      in_.fail("reserved prefix (xml) must not be undeclared or bound to another namespace name", tag);
    if (uri.empty()) in_.fail("unbinding a prefix is not allowed", tag);
    bind(std::move(prefix), uri);
  }
}

void XmlPullReader::bind(std::string prefix, std::string uri) {
  namespaces_[prefix].push_back(std::move(uri));
  bound_prefixes_.push_back(std::move(prefix));
}

const std::string* XmlPullReader::namespace_of(const std::string& prefix) const {
  if (prefix == "xml") return &kXmlNamespaceName;
  const auto found = namespaces_.find(prefix);
  return found == namespaces_.end() || found->second.empty() ? nullptr : &found->second.back();
}

void XmlPullReader::resolve(const std::string& qname, bool element, std::string& ns, std::string& local,
                            Position tag) const {
  const std::size_t colon = qname.find(':');
  if (colon == std::string::npos) {
    local = qname;
    const std::string* default_namespace = element ? namespace_of("") : nullptr;
    ns = default_namespace ? *default_namespace : std::string();
    return;
  }
  if (colon == 0 || colon + 1 == qname.size() || qname.find(':', colon + 1) != std::string::npos)
    in_.fail(kInvalidToken, tag);
  local = qname.substr(colon + 1);
  const std::string* bound = namespace_of(qname.substr(0, colon));
  if (!bound) in_.fail("unbound prefix", tag);
  ns = *bound;
}

void XmlPullReader::end_tag(Position tag) {
  const std::string qname = read_name();
  skip_space();
  expect('>');
  if (open_.empty() || open_.back().qname != qname) in_.fail("mismatched tag", tag);
  resolve(qname, true, ns_, local_, tag);
  close_element();
}

void XmlPullReader::close_element() {
  for (std::size_t i = 0; i < open_.back().bindings; ++i) {
    namespaces_[bound_prefixes_.back()].pop_back();
    bound_prefixes_.pop_back();
  }
  open_.pop_back();
  root_done_ = open_.empty();
}

// Text up to the next markup.
void XmlPullReader::character_data() {
  int brackets = 0;
  for (char32_t c = in_.peek(); c != kEnd && c != '<'; c = in_.peek()) {
    if (c == '&') {
      reference(text_);
      brackets = 0;
      continue;
    }
    if (c == '>' && brackets >= 2) in_.fail(kInvalidToken);
    brackets = c == ']' ? brackets + 1 : 0;
    append_utf8(text_, in_.take());
  }
}

// After "<!": a comment, a CDATA section or a refused document type declaration.
void XmlPullReader::markup_declaration() {
  const char32_t c = in_.peek();
  if (c == '-') {
    in_.take();
    expect('-');
    comment();
    return;
  }
  if (c == '[') {
    in_.take();
    if (open_.empty()) in_.fail(kInvalidToken);
    for (char32_t expected : std::u32string_view(U"CDATA[")) expect(expected);
    cdata_section();
    return;
  }
  if (read_name() == "DOCTYPE") in_.fail("document type declarations are refused");
  in_.fail(kInvalidToken);
}

void XmlPullReader::comment() {
  for (char32_t c = in_.take();; c = in_.take()) {
    if (c == kEnd) in_.fail("unclosed token");
    if (c == '-' && in_.peek() == '-') {
      in_.take();
      expect('>');
      return;
    }
  }
}

void XmlPullReader::cdata_section() {
  int brackets = 0;
  for (char32_t c = in_.take();; c = in_.take()) {
    if (c == kEnd) in_.fail("unclosed CDATA section");
    if (c == '>' && brackets >= 2) {
      text_.resize(text_.size() - 2);  // the "]]" of the closing "]]>"
      return;
    }
    brackets = c == ']' ? brackets + 1 : 0;
    append_utf8(text_, c);
  }
}

void XmlPullReader::processing_instruction(bool at_document_start) {
  const std::string target = read_name();
  if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l') {
    if (target != "xml" || !at_document_start) in_.fail("XML or text declaration not at start of entity");
    xml_declaration();
    return;
  }
  char32_t c = in_.take();
  if (c == '?') {
    expect('>');
    return;
  }
  if (!is_space(c)) in_.fail(c == kEnd ? "unclosed token" : kInvalidToken);
  for (bool question = false;; question = c == '?') {
    c = in_.take();
    if (c == kEnd) in_.fail("unclosed token");
    if (c == '>' && question) return;
  }
}

// One name="value" of the XML declaration; false at its closing "?".
bool XmlPullReader::pseudo_attribute(std::string& name, std::string& value) {
  const bool spaced = skip_space();
  if (in_.peek() == '?') return false;
  if (!spaced) in_.fail("XML declaration not well-formed");
  name = read_name();
  skip_space();
  expect('=');
  skip_space();
  const char32_t quote = in_.take();
  if (quote != '"' && quote != '\'') in_.fail("XML declaration not well-formed");
  value.clear();
  for (char32_t c = in_.take(); c != quote; c = in_.take()) {
    if (c == kEnd) in_.fail("unclosed token");
    if (c >= 0x80) in_.fail("XML declaration not well-formed");
    value += static_cast<char>(c);
  }
  return true;
}

void XmlPullReader::xml_declaration() {
  std::string name, value;
  if (!pseudo_attribute(name, value) || name != "version" || value.size() < 3 || value.compare(0, 2, "1.") != 0 ||
      value.find_first_not_of("0123456789", 2) != std::string::npos)
    in_.fail("XML declaration not well-formed");
  bool more = pseudo_attribute(name, value);
  if (more && name == "encoding") {
    if (value.empty() || !std::isalpha(static_cast<unsigned char>(value[0])) ||
        value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-") !=
            std::string::npos)
      in_.fail("XML declaration not well-formed");
    in_.declare_encoding(value);
    more = pseudo_attribute(name, value);
  }
  if (more && name == "standalone") {
    if (value != "yes" && value != "no") in_.fail("XML declaration not well-formed");
    more = pseudo_attribute(name, value);
  }
  if (more) in_.fail("XML declaration not well-formed");
  expect('?');
  expect('>');
}

}  // namespace hadrel::external::xml
