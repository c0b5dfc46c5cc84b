// A work's lists written to the bytes of a work file and read back, as the work tests take them.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/work_file.h"

namespace lumo::test {

inline std::vector<uint8_t> WorkFileBytes(WorkLists& lists) {
  CUserData settings;
  CDocumentData statistics;
  CArchive ar;
  SerializeWork(ar, settings, statistics, lists);
  return ar.TakeBytes();
}

inline WorkLists ReadWorkFile(const std::vector<uint8_t>& bytes) {
  WorkLists lists;
  CUserData settings;
  CDocumentData statistics;
  CArchive ar(bytes);
  SerializeWork(ar, settings, statistics, lists);
  return lists;
}

}  // namespace lumo::test
