#pragma once
// One background load: the file read into a document and pages of its own on the worker
// thread, then handed to the window's thread.

#include "window/load_save.h"

namespace velgarin {

// One background load: it reads the file into a document and pages of its own, so the worker
// thread touches neither the window's state nor its widgets; the window's thread then takes
// the result over.
class LoadJob {
  public:
    // On the window's thread: what the load starts from. `opening`: the user picked the file,
    // and a file that is no save leaves the open one as it is.
    LoadJob(std::string file, CatalogueLists catalogue, bool opening)
        : file_(std::move(file)), catalogue_(std::move(catalogue)), opening_(opening) {}
    // On the worker thread.
    void run() { result_ = read_for_pages(file_, catalogue_); }

    bool opening() const { return opening_; }
    LoadResult& result() { return result_; }

  private:
    std::string file_;
    CatalogueLists catalogue_;
    bool opening_;
    LoadResult result_;
};

}  // namespace velgarin
