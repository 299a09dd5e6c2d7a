/*
 * Builds the proxy together with the hand-pumped dispatcher it owns.
 */
#include "tests/support/FakeHostProxy.h"

namespace N58237 {

CFakeHostProxy::CFakeHostProxy(uint8_t id) : pmid(id), m_dispatch(std::make_unique<CManualDispatch>()) {}

}  // namespace N58237
