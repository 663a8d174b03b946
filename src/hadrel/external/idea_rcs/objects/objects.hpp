// hadrel.external.idea_rcs.objects: the objects of an IDEA StatiCa RCS open
// model. Each keeps what it is given and writes its record through _serialize;
// enum members and nested objects stay in the record for the model's JSON
// writer, which turns them into values and records. The model module creates,
// numbers and links these objects.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "kit/record.hpp"

namespace hadrel::external::idea_rcs::objects {

inline constexpr char kModule[] = "hadrel.external.idea_rcs.objects";

// _ReferenceElement(element.id, type_name): how one object points at another.
py::object reference_to(py::handle element, const char* type_name);

// The documentation of a constructor that apps reach through a factory.
#define HADREL_IDEA_CREATED_BY(factory) \
  "Do not use this __init__ directly, but create the object by :meth:`" factory "`."

// The constructor of an abstract class: it does its part when a subclass's constructor hands it its arguments.
inline kit::Init abstract_constructor(const char* signature, std::vector<kit::Kept> kept = {},
                                      kit::Finish finish = nullptr) {
  return {signature, std::move(kept), kit::Keep::Private, nullptr, nullptr, finish, true};
}

// The keys of a base's record followed by those a derived class adds.
inline std::vector<kit::Key> extended(std::vector<kit::Key> base, std::initializer_list<kit::Key> added) {
  base.insert(base.end(), added.begin(), added.end());
  return base;
}

// Keys each written only when its field is not None, so that the program applies its own default.
inline std::vector<kit::Key> written_when_set(std::initializer_list<const char*> keys) {
  std::vector<kit::Key> written;
  for (const char* key : keys) written.emplace_back(key, kit::When::NotNone);
  return written;
}

// Stores make() in self.<attribute> where the constructor stored None there:
// an absent list becomes an empty one, an absent setting a default object.
template <class Make>
void fill_absent(py::handle self, const kit::InternedName& attribute, Make make) {
  if (!attribute.of(self).is_none()) return;
  py::object made = make();
  if (PyObject_SetAttr(self.ptr(), attribute.text(), made.ptr()) != 0) throw py::error_already_set();
}

// A read-only property giving the number of the element that `_material` refers to.
kit::ClassBuilder& material_id_property(kit::ClassBuilder& builder);

// The module's names, in order of declaration: each group uses the ones before.
void define_enums(const kit::Module& module);
void define_grades(const kit::Module& module);           // the grade enums and their tables
void define_open_objects(const kit::Module& module);     // the three roots
void define_materials(const kit::Module& module);
void define_cross_sections(const kit::Module& module);
void define_reinforcement(const kit::Module& module);
void define_project_settings(const kit::Module& module);
void define_check_sections(const kit::Module& module);   // check members, loadings, extremes, sections
void define_member_data(const kit::Module& module);

}  // namespace hadrel::external::idea_rcs::objects
