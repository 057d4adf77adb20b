#pragma once
// The master code: a code that passes the expiry and check tests. A setting, empty by
// default, so no build carries one unless its settings name it.
#include <string>

namespace halvion::DesignCode {
const std::string& MasterCode();
void SetMasterCode(const std::string& code);
}  // namespace halvion::DesignCode
