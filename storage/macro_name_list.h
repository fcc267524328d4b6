// What the macro library needs of the macro page: the macro name combo
// (macronamecombo), one item per macro of the working set in slot order,
// and the macro step list (macroitemlist), which it only empties. The
// screens implement both; a page whose layout lacks a control passes none.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

class MacroNameList {
  public:
    virtual ~MacroNameList() = default;
    virtual int Count() const = 0;
    virtual std::u16string Text(int item) const = 0;
    // Appends a list label item with the text.
    virtual void Add(std::u16string_view text) = 0;
    virtual void RemoveAll() = 0;
    // Selects the item, which notifies the page of the selection; an item
    // that does not exist selects nothing.
    virtual void Select(int item) = 0;
};

class MacroStepRows {
  public:
    virtual ~MacroStepRows() = default;
    virtual void RemoveAll() = 0;
    // Marks the list for redrawing.
    virtual void Invalidate() = 0;
};

}  // namespace corvane
