#pragma once

#include <vector>

namespace vorda::envtables {

// One text of the environment: the positions of its characters and their masked codes.
struct EnvTable {
    std::vector<int> positions;
    std::vector<int> codes;
};

extern const bool kIsDevBuild;
// The five tables, in Env's order: name, backend base, public key, site base, update base.
const std::vector<EnvTable> &tables();
const char *exampleMailDomain();

} // namespace vorda::envtables
