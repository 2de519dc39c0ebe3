/*
 * Groups handlers by name and, on a call, tries those of the name in the order they were added
 * until one accepts the arguments.
 */
#include "platform/engine/MessageTable.h"

#include "platform/engine/MonoBehaviour.h"

namespace sk {

void MessageTable::AddEntry(Entry entry) {
    auto it = entries_.find(std::string_view(entry.name));
    if (it == entries_.end()) {
        // The key is a separate copy because the same emplace call moves the entry, name included,
        // into the vector.
        std::string key = entry.name;
        entries_.emplace(std::move(key), std::vector<Entry>{std::move(entry)});
    } else {
        it->second.push_back(std::move(entry));
    }
}

bool MessageTable::Call(MonoBehaviour& target, std::string_view name,
                        std::span<const std::any> args) const {
    auto it = entries_.find(name);
    if (it == entries_.end())
        return false;
    for (const Entry& e : it->second) {
        if (e.arity != args.size())
            continue;
        // False here means a type mismatch, so the search goes on. With "Fire" added for int and
        // then for float, a single float argument fails the first entry and runs the second, since
        // any_cast does not convert.
        if (e.invoke(e.method.get(), target, args))
            return true;
    }
    return false;
}

bool MessageTable::Has(std::string_view name) const {
    return entries_.find(name) != entries_.end();
}

const std::vector<MessageTable::Entry>* MessageTable::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace sk
