/*
 * Keeps the master code in one process-wide string, which LoadCodeSettings resets and fills.
 */
#include "sharing/design_code_settings.h"

namespace halvion::DesignCode {
namespace {
std::string g_master;
}
const std::string& MasterCode() { return g_master; }
void SetMasterCode(const std::string& code) { g_master = code; }
}  // namespace halvion::DesignCode
