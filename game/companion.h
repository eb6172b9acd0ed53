// The companion's tables: its room remarks and its answers to "advice".
#pragma once

namespace murkfall {}  // namespace murkfall
