#include "corvane_kit/builder.h"

#include <memory>

#include "corvane_kit/button.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/container.h"
#include "corvane_kit/edit.h"
#include "corvane_kit/label.h"
#include "corvane_kit/list.h"
#include "corvane_kit/markup.h"
#include "corvane_kit/paint_manager.h"
#include "win/scoped_win.h"
#include "win/whole_file.h"

using kit::EqualsNoCase;
using kit::MarkupElement;

std::wstring BuildError::ToString() const {
    std::wstring text = source;
    if (line > 0) text += L", line " + std::to_wstring(line);
    if (column > 0) text += L", column " + std::to_wstring(column);
    return text + L": " + message;
}

namespace {

// Pairs a tag with a plain function pointer, so the table below can be constexpr and needs no
// set-up at start.
struct TagEntry {
    const wchar_t* tag;
    CControlUI* (*create)();
};

// Gives every control type the same signature for kTags; the new object belongs to whoever called
// create.
template <typename T>
CControlUI* Make() {
    return new T;
}

// The kit's own tags.
constexpr TagEntry kTags[] = {
    {L"Control", &Make<CControlUI>},
    {L"Container", &Make<CContainerUI>},
    {L"VerticalLayout", &Make<CVerticalLayoutUI>},
    {L"HorizontalLayout", &Make<CHorizontalLayoutUI>},
    {L"TabLayout", &Make<CTabLayoutUI>},
    {L"Label", &Make<CLabelUI>},
    {L"Text", &Make<CTextUI>},
    {L"Button", &Make<CButtonUI>},
    {L"Option", &Make<COptionUI>},
    {L"Edit", &Make<CEditUI>},
    {L"Combo", &Make<CComboUI>},
    {L"List", &Make<CListUI>},
    {L"ListHeader", &Make<CListHeaderUI>},
    {L"ListHeaderItem", &Make<CListHeaderItemUI>},
    {L"ListContainerElement", &Make<CListContainerElementUI>},
    {L"ListLabelElement", &Make<CListLabelElementUI>},
};

// One build: the callback, the window's manager (may be null), defaults and findings.
class TreeBuilder {
  public:
    // The warnings are held by reference and filled during the build, so the vector must outlive
    // this object.
    TreeBuilder(IDialogBuilderCallback* callback, CPaintManagerUI* manager,
                std::vector<std::wstring>& warnings)
        : m_callback(callback), m_manager(manager), m_warnings(warnings) {}

    // The root control; null with `error` filled when the layout cannot be built.
    CControlUI* BuildDocument(const MarkupElement& root, BuildError& error) {
        // Without a Window element the root itself is the control, and no window settings, fonts
        // or defaults are read from the markup.
        if (!EqualsNoCase(root.tag, L"Window")) return BuildControl(root, error);
        ApplyWindowAttributes(root);
        // The content element is just remembered here and built after the loop, so a Font or
        // Default that follows it in the markup still takes effect. The pointer refers into
        // root.children, which must stay unchanged until the build ends.
        const MarkupElement* content = nullptr;
        for (const MarkupElement& child : root.children) {
            if (EqualsNoCase(child.tag, L"Font")) {
                AddFont(child);
            } else if (EqualsNoCase(child.tag, L"Default")) {
                AddDefault(child);
            } else if (EqualsNoCase(child.tag, L"Image")) {
                continue;  // pictures are read from the skin folder when drawn
            } else if (content) {
                return Fail(
                    error, child.line,
                    L"expected one root control inside <Window>, found a second <" + child.tag + L">");
            } else {
                content = &child;
            }
        }
        if (!content) return Fail(error, root.line, L"expected a root control inside <Window>");
        return BuildControl(*content, error);
    }

  private:
    // Returns null so that callers can fail in one statement. The column is cleared because
    // elements are reported by line; the source that Build stored is kept.
    CControlUI* Fail(BuildError& error, int line, const std::wstring& message) {
        error.line = line;
        error.column = 0;
        error.message = message;
        return nullptr;
    }

    void ApplyWindowAttributes(const MarkupElement& window) {
        if (!m_manager) return;
        for (const auto& attribute : window.attributes) {
            const std::wstring& value = attribute.value;
            if (EqualsNoCase(attribute.name, L"size")) {
                const kit::IntSize size = kit::ParseSize(value);
                m_manager->SetInitSize(size.cx, size.cy);
            } else if (EqualsNoCase(attribute.name, L"caption")) {
                const kit::IntRect r = kit::ParseRect(value);
                m_manager->SetCaptionRect(RECT{r.left, r.top, r.right, r.bottom});
            } else if (EqualsNoCase(attribute.name, L"sizebox")) {
                const kit::IntRect r = kit::ParseRect(value);
                m_manager->SetSizeBox(RECT{r.left, r.top, r.right, r.bottom});
            } else if (EqualsNoCase(attribute.name, L"roundcorner")) {
                const kit::IntSize size = kit::ParseSize(value);
                m_manager->SetRoundCorner(size.cx, size.cy);
            } else if (EqualsNoCase(attribute.name, L"focuscolor")) {
                m_manager->SetFocusMarkColor(kit::ParseColor(value).value_or(0xFFFFFFFF));
            } else if (EqualsNoCase(attribute.name, L"cancel")) {
                m_manager->SetCancelControl(value);
            } else if (EqualsNoCase(attribute.name, L"default")) {
                m_manager->SetDefaultControl(value);
            } else if (EqualsNoCase(attribute.name, L"alpha")) {
                const int alpha = kit::ParseInt(value, 255);
                if (alpha < 255) m_manager->SetOpacity(alpha);
            } else {
                Warn(window, attribute.name);
            }
        }
    }

    void AddFont(const MarkupElement& font) {
        if (!m_manager) return;
        const std::wstring* id = font.Find(L"id");
        const std::wstring* name = font.Find(L"name");
        const std::wstring* size = font.Find(L"size");
        auto flag = [&](const wchar_t* key) {
            const std::wstring* value = font.Find(key);
            return value && kit::ParseBool(*value);
        };
        // A font without a usable id gets its position among the Font elements. The count also
        // advances for fonts that name their id: no id, id 5, no id gives 0, 5 and 2.
        const int fontId = id ? kit::ParseInt(*id, m_fontCount) : m_fontCount;
        ++m_fontCount;
        const std::wstring face = name ? *name : std::wstring(L"Tahoma");
        const int pixels = size ? kit::ParseInt(*size, 12) : 12;
        m_manager->AddFont(fontId, face, pixels, flag(L"bold"), flag(L"underline"), flag(L"italic"));
        // The default font is set from the same values in addition to being registered under its
        // id.
        if (flag(L"default"))
            m_manager->SetDefaultFont(face, pixels, flag(L"bold"), flag(L"underline"), flag(L"italic"));
    }

    void AddDefault(const MarkupElement& element) {
        const std::wstring* name = element.Find(L"name");
        const std::wstring* value = element.Find(L"value");
        if (!name || !value) return;
        // Kept here for this build even when there is no manager; the manager gets its own entry
        // through the call below.
        m_defaults.emplace_back(*name, *value);
        if (m_manager) m_manager->AddDefaultAttributeList(*name, *value);
    }

    // The first entry for a tag wins, so a second Default with the same name has no effect on the
    // controls built here.
    const std::wstring* DefaultsFor(std::wstring_view tag) const {
        for (const auto& entry : m_defaults) {
            if (EqualsNoCase(entry.first, tag)) return &entry.second;
        }
        return nullptr;
    }

    void Warn(const MarkupElement& element, const std::wstring& attribute) {
        m_warnings.push_back(L"line " + std::to_wstring(element.line) + L": <" + element.tag +
                             L"> has no attribute '" + attribute + L"'");
    }

    // The callback is asked first, so it can replace a kit tag as well as add new ones. It gets
    // the tag as spelled in the markup, while the kit's own lookup ignores case.
    CControlUI* CreateFor(const MarkupElement& element) {
        if (m_callback) {
            if (CControlUI* custom = m_callback->CreateControl(element.tag.c_str())) return custom;
        }
        return CDialogBuilder::CreateKitControl(element.tag);
    }

    // Builds one element and, by recursion, everything below it. The unique_ptr owns the control
    // until release, so each early return after its creation destroys it.
    CControlUI* BuildControl(const MarkupElement& element, BuildError& error) {
        std::unique_ptr<CControlUI> control(CreateFor(element));
        if (!control) return Fail(error, element.line, L"unknown control tag <" + element.tag + L">");
        // Defaults go in before the element's own attributes, so that a value written on the
        // element is applied last.
        if (const std::wstring* defaults = DefaultsFor(element.tag)) control->ApplyAttributeList(*defaults);
        for (const auto& attribute : element.attributes) {
            if (!control->SetAttribute(attribute.name, attribute.value)) Warn(element, attribute.name);
        }
        // Leaves return before the container check, which is why a Label without children needs no
        // Container interface.
        if (element.children.empty()) return control.release();
        // GetInterface returns a void pointer, so this cast is right only if the control answers
        // "Container" with a pointer already converted to CContainerUI. A custom control must keep
        // to that too.
        auto* container = static_cast<CContainerUI*>(control->GetInterface(L"Container"));
        if (!container) {
            return Fail(error, element.children.front().line,
                        L"<" + element.tag + L"> cannot hold other controls (found <" +
                            element.children.front().tag + L">)");
        }
        for (const MarkupElement& child : element.children) {
            CControlUI* built = BuildControl(child, error);
            // The failed child has already filled in the error with its own line, so it is passed
            // up unchanged.
            if (!built) return nullptr;
            container->Add(built);
        }
        return control.release();
    }

    IDialogBuilderCallback* m_callback;
    CPaintManagerUI* m_manager;
    std::vector<std::wstring>& m_warnings;
    std::vector<std::pair<std::wstring, std::wstring>> m_defaults;
    int m_fontCount = 0;
};

}  // namespace

// Returns null for a tag outside the table, which BuildControl reports as unknown.
CControlUI* CDialogBuilder::CreateKitControl(std::wstring_view tag) {
    for (const TagEntry& entry : kTags) {
        if (EqualsNoCase(entry.tag, tag)) return entry.create();
    }
    return nullptr;
}

CControlUI* CDialogBuilder::Build(std::wstring_view text, const std::wstring& source,
                                  IDialogBuilderCallback* callback, CPaintManagerUI* manager) {
    // Results of an earlier build are dropped first. After a success m_error holds the source and
    // an empty message.
    m_error = BuildError{};
    m_error.source = source;
    m_warnings.clear();
    // The document has to live until BuildDocument returns, because the builder works on
    // references and pointers into its elements.
    const kit::MarkupDocument document = kit::ParseMarkup(text);
    if (!document.ok) {
        m_error.line = document.error.line;
        m_error.column = document.error.column;
        m_error.message = document.error.message;
        return nullptr;
    }
    TreeBuilder builder(callback, manager, m_warnings);
    return builder.BuildDocument(document.root, m_error);
}

CControlUI* CDialogBuilder::CreateFromString(std::wstring_view xml, IDialogBuilderCallback* callback,
                                             CPaintManagerUI* manager) {
    return Build(xml, L"string", callback, manager);
}

namespace {

// Layouts are small; 16 MB is plenty.
constexpr unsigned long long kLargestLayoutFile = 16 << 20;

}  // namespace

CControlUI* CDialogBuilder::CreateFromFile(const std::wstring& path, IDialogBuilderCallback* callback,
                                           CPaintManagerUI* manager) {
    const std::optional<std::vector<uint8_t>> bytes = corvane::ReadFileBytes(path, kLargestLayoutFile);
    if (!bytes) {
        m_error = BuildError{path, 0, 0, L"the file cannot be read"};
        m_warnings.clear();
        return nullptr;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return Build(kit::DecodeMarkupBytes(text), path, callback, manager);
}

CControlUI* CDialogBuilder::Create(UINT resourceId, IDialogBuilderCallback* callback,
                                   CPaintManagerUI* manager) {
    const std::wstring source = L"layout " + std::to_wstring(resourceId);
    HINSTANCE instance = CPaintManagerUI::GetInstance();
    // Each step runs only if the one before gave a result, so a missing resource ends in the
    // single null check below.
    HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(resourceId), L"XML");
    HGLOBAL loaded = resource ? LoadResource(instance, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
        m_error = BuildError{source, 0, 0, L"no resource of type XML with this id"};
        m_warnings.clear();
        return nullptr;
    }
    // Resource data has no terminating zero, so the length comes from SizeofResource. The memory
    // belongs to the loaded module and is not freed here.
    const std::string_view bytes(static_cast<const char*>(data), SizeofResource(instance, resource));
    return Build(kit::DecodeMarkupBytes(bytes), source, callback, manager);
}
