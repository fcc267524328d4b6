#include "ui/frame/handler_table.h"

#include <utility>

namespace corvane {

bool HandlerTable::Add(Entry entry) {
    if (Find(entry.id) != nullptr) return false;
    entries_.push_back(std::move(entry));
    return true;
}

bool HandlerTable::Run(uintptr_t id) const {
    const Entry* entry = Find(id);
    if (entry == nullptr) return false;
    if (entry->handler) entry->handler();
    return true;
}

std::wstring_view HandlerTable::NameOf(uintptr_t id) const {
    const Entry* entry = Find(id);
    return entry != nullptr ? entry->name : std::wstring_view{};
}

const HandlerTable::Entry* HandlerTable::Find(uintptr_t id) const {
    for (const Entry& entry : entries_) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

}  // namespace corvane
