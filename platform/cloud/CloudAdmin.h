#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/CloudServiceCore.h"
#include "platform/cloud/CloudValue.h"

namespace sk {

// The operator's commands on a cloud store (the "cloudserver admin" command line):
//   config-set KEY VALUE | config-remove KEY | config-list
//   ban USER REASON | revoke USER | unban USER | badge USER TEXT | record USER
//   events [--name NAME] [--limit N]
// Keys only the operator may set (ban state, badge, remote configuration) are set here.
class CloudAdmin {
public:
    // Runs one command; output goes to `out`, problems to `err`. Returns the exit status.
    static int Run(CloudServiceCore& core, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err);
    static void PrintUsage(std::ostream& out);

    // A configuration value as typed: true/false are bools, a plain number is a number, --json
    // text is JSON; anything else is kept as text ("1.20" stays text, so versions keep their form).
    static CloudValue ParseConfigValue(std::string_view text, bool asJson = false);
};

}  // namespace sk
