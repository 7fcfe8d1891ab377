#pragma once
// Golden files: the expected output files of a run, kept byte for byte in
// tests/golden/<case>/. With ZENOR_UPDATE_GOLDEN=1 in the environment the comparison writes
// the actual files there instead, to be read and checked by hand before they are committed.

#include <map>
#include <string>

#include "tests/support/run_fixture.h"

namespace zenor::testing {

// File name -> bytes.
using FileSet = std::map<std::string, std::string>;

// What a run leaves behind: MSGAREA.CTL from the Maximus directory, zenor.log, and every
// group work file of the IMAIL directory, under the names they are stored as.
FileSet outputFiles(const RunFixture& fixture);

// Compares `actual` with tests/golden/<caseName>/ (the same names, the same bytes), or
// replaces that directory's files with `actual` when golden files are being written.
void expectMatchesGolden(const std::string& caseName, const FileSet& actual);

}  // namespace zenor::testing
