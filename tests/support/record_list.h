// RecordList: a list the test kits record and hand to tests (the calls a stand-in saw, the order
// of all calls, the memory windows of one call), read through a const reference. An index past
// its end (operator[], at, front or back: the code under test made fewer calls than the test
// expects) throws std::out_of_range naming the index and the size, which gtest reports as that
// test's failure while the program goes on with the other tests.
//
// It converts to nothing: bind it as `const auto&` (a `const std::vector<T>&` does not compile),
// and copy it with its begin and end where a test wants a vector of its own.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zo2zori::testing {

template <typename T>
class RecordList {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using const_reference = const T&;
  using reference = const T&;
  using const_iterator = typename std::vector<T>::const_iterator;
  using iterator = const_iterator;

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  const T& operator[](std::size_t i) const { return items_[Checked(i)]; }
  const T& at(std::size_t i) const { return items_[Checked(i)]; }
  const T& front() const { return items_[Checked(0)]; }
  const T& back() const { return items_[Checked(items_.empty() ? 0 : items_.size() - 1)]; }

  friend bool operator==(const RecordList& a, const RecordList& b) { return a.items_ == b.items_; }
  friend bool operator==(const RecordList& a, const std::vector<T>& b) { return a.items_ == b; }

  // The recording kit's own writes.
  void push_back(T item) { items_.push_back(std::move(item)); }
  void clear() { items_.clear(); }
  T& operator[](std::size_t i) { return items_[Checked(i)]; }

 private:
  std::size_t Checked(std::size_t i) const {
    if (i >= items_.size()) {
      throw std::out_of_range("index " + std::to_string(i) + " into a recorded list of size " +
                              std::to_string(items_.size()));
    }
    return i;
  }

  std::vector<T> items_;
};

}  // namespace zo2zori::testing
