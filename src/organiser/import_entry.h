// One member as an import file holds them, before any check: the name and the
// 63 picks as texts, and where in the file each came from, so that every
// complaint can point at the line or row to put right.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "bracket/bracket.h"
#include "bracket/pool_model.h"

namespace dribloto::organiser {

struct ImportEntry {
  std::string source;  // the file's name as the organiser gave it
  std::string name;
  std::string name_place;  // "line 3", "row 2"
  PickList picks{};
  // Where pick s was read ("line 14", "row 2"); "" for a game the file lacks.
  std::array<std::string, bracket::kSlots + 1> pick_places{};
};

// The problems an import finds, each a whole line. Only the first
// kKeptProblems are kept and the rest counted, so that a file with a fault on
// every row costs no more memory, and no longer a listing, than a few faults.
inline constexpr size_t kKeptProblems = 40;

class Problems {
 public:
  using value_type = std::string;
  using const_iterator = std::vector<std::string>::const_iterator;

  void push_back(std::string line) {
    if (kept_.size() < kKeptProblems) kept_.push_back(std::move(line));
    ++count_;
  }
  void Add(const Problems& other) {
    for (const std::string& line : other) push_back(line);
    count_ += other.count_ - other.kept_.size();
  }
  // Every problem found, kept or not.
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Those found but not kept.
  size_t more() const { return count_ - kept_.size(); }
  const std::string& operator[](size_t k) const { return kept_[k]; }
  const std::string& back() const { return kept_.back(); }
  const_iterator begin() const { return kept_.begin(); }
  const_iterator end() const { return kept_.end(); }
  bool operator==(const std::vector<std::string>& lines) const {
    return more() == 0 && kept_ == lines;
  }

 private:
  std::vector<std::string> kept_;
  size_t count_ = 0;
};

// Where a reader hands each member's entry as it is read.
using EntrySink = std::function<void(ImportEntry&&)>;

// What a reader made of one file: the members it holds and every problem
// found, each a whole line that starts with the file's name.
struct ReadOutcome {
  std::vector<ImportEntry> members;
  Problems errors;
};

}  // namespace dribloto::organiser
