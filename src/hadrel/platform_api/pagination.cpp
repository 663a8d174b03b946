// _iter_paginated_response: one flat, lazy iteration over a paged listing.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {

// Turns a function that returns a count and one page of items into a single-pass Python iterator.
// Each __next__ serves from the buffered page first, and when that is used up it either stops or
// requests the next page and loops back to serve from it. The offset, buffer, index and done flag
// are attributes of the iterator, so they carry the walk from one call to the next.
void define_pagination(const kit::Module& module) {
  // The iterator's state lives in its attributes; nothing is requested before
  // the first item is asked for.
  py::object pages =
      kit::ClassBuilder(module, "_PageWalk", "_iter_paginated_response")
          .doc("The items of a paged listing, page by page.")
          .method("__init__", "(self, f, kwargs)",
                  [](const kit::Args& args) {
                    auto [self, f, kwargs] = args.take<3>();
                    self.attr("_f") = f;
                    self.attr("_kwargs") = kwargs;
                    self.attr("_items") = py::list();
                    self.attr("_index") = 0;
                    // None marks a walk that has not yet had a page; the first fetch turns it into
                    // offset 0.
                    self.attr("_offset") = py::none();
                    self.attr("_done") = false;
                    return py::object();
                  })
          .method("__iter__", "(self)", [](const kit::Args& args) { return py::reinterpret_borrow<py::object>(args[0]); })
          .method("__next__", "(self)",
                  [](const kit::Args& args) -> py::object {
                    py::handle self = args[0];
                    while (true) {
                      py::list items = self.attr("_items");
                      std::size_t index = self.attr("_index").cast<std::size_t>();
                      if (index < items.size()) {
                        // The index is advanced before the item is handed out, so the next call
                        // moves on to the following one.
                        self.attr("_index") = index + 1;
                        return items[index];
                      }
                      // Tested only after the buffer is used up, so the items of the last page are
                      // still served. The flag is never reset, and an ended walk keeps raising
                      // StopIteration.
                      if (self.attr("_done").cast<bool>()) throw py::stop_iteration();
                      py::object offset = self.attr("_offset");
                      if (offset.is_none()) {
                        // The page size is read once, when the walk starts.
                        offset = py::int_(0);
                        self.attr("_limit") = name("_DEFAULT_PAGINATION_LIMIT");
                      }
                      py::object limit = self.attr("_limit");
                      // A fresh copy for each page: writing limit and offset into the stored
                      // mapping would make the check below reject the second page.
                      py::dict kwargs = self.attr("_kwargs").attr("copy")();
                      for (const char* key : {"limit", "offset"})
                        if (kwargs.contains(key))
                          kit::raise(PyExc_TypeError, kit::str(self.attr("_f").attr("__qualname__")) +
                                                          "() got multiple values for keyword argument '" + key + "'");
                      kwargs["limit"] = limit;
                      kwargs["offset"] = offset;
                      // The offset and buffer change only after this call succeeds, so if it
                      // raises, a later __next__ asks for the same page again.
                      auto [count, page] = kit::unpack_pair(self.attr("_f")(**kwargs));
                      py::list page_items(page);
                      // Advances by the page size, not by the number of items received. With a
                      // limit of 2 and a count of 5, the offsets are 0, 2 and 4; the third page
                      // gives 6, which reaches the count and ends the walk.
                      py::object next_offset = offset + limit;
                      self.attr("_offset") = next_offset;
                      self.attr("_items") = page_items;
                      self.attr("_index") = 0;
                      int reached = PyObject_RichCompareBool(next_offset.ptr(), count.ptr(), Py_GE);
                      if (reached < 0) throw py::error_already_set();
                      // An empty page ends the walk even when the count promises more, which keeps
                      // the loop from requesting pages without end.
                      bool done = page_items.empty() || reached == 1;
                      self.attr("_done") = done;
                    }
                  })
          .build();

  module.def(
      "_iter_paginated_response", "(f, **kwargs)",
      [pages](const kit::Args& args) { return pages(args[0], args[1]); },
      "Iterates the items of every page of the paged listing `f`, called with `kwargs` plus "
      "`limit` and `offset`; the next page is asked for when the items of the last are used up.");
}

}  // namespace hadrel::platform_api
