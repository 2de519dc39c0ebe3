/*
 * Builds a class's remote calls into one flat list, its own entries first and a copy of its base's
 * after them, and answers lookups by scanning that list in order.
 */
#include "platform/roomclient/RpcTable.h"

namespace sk {

const char* RpcSenderName(RpcSender sender) {
    switch (sender) {
        case RpcSender::Anyone:
            return "Anyone";
        case RpcSender::Owner:
            return "Owner";
        case RpcSender::Master:
            return "Master";
        case RpcSender::OwnerOrMaster:
            return "OwnerOrMaster";
    }
    return "?";
}

RpcTable::RpcTable(std::initializer_list<RpcEntry> entries) : entries_(entries) {}

RpcTable::RpcTable(OwnershipMode ownership, std::initializer_list<RpcEntry> entries)
    : ownership_(ownership), entries_(entries) {}

RpcTable::RpcTable(const RpcTable& base, std::initializer_list<RpcEntry> entries)
    : ownership_(base.ownership_), entries_(entries) {
    // Nothing of the base is replaced: a call declared in both stays twice, and Find returns the
    // derived class's entry first.
    entries_.insert(entries_.end(), base.entries_.begin(), base.entries_.end());
}

RpcTable::RpcTable(const RpcTable& base, OwnershipMode ownership,
                   std::initializer_list<RpcEntry> entries)
    : RpcTable(base, entries) {
    // Runs after the delegated constructor has copied the base's mode, so the mode given here
    // wins.
    ownership_ = ownership;
}

std::vector<const RpcEntry*> RpcTable::Find(std::string_view name) const {
    std::vector<const RpcEntry*> out;
    for (const RpcEntry& entry : entries_) {
        if (entry.name == name) {
            // Points into entries_, so the result must not outlive the table.
            out.push_back(&entry);
        }
    }
    return out;
}

bool RpcTable::Has(std::string_view name) const {
    for (const RpcEntry& entry : entries_) {
        if (entry.name == name) {
            return true;
        }
    }
    return false;
}

}  // namespace sk
