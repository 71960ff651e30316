/*
 * Gathers the entries of one soft key under a root item. soft_key_root picks the providers by
 * slot, add_provider puts their entries under the root, and the result is cut down to its single
 * entry or given a caption. Each call works from the providers as they are and keeps nothing for
 * the next.
 */
#include "skin/controls/menu/SoftKeyContent.h"

#include "skin/forms/MenuEntryProvider.h"

namespace tess::skin {

namespace {

void mark_last(MenuItem& root) {
    if (!root.children.empty()) {
        root.children[root.children.count() - 1].separator_after = true;
    }
}

}  // namespace

std::u16string text_or(const Translate& translate, const char16_t* key, const char16_t* fallback) {
    std::u16string text = translate(key);
    return text == key ? std::u16string(fallback) : text;
}

void add_provider(MenuItem& root, const MenuEntryProvider& provider, bool single) {
    MenuItem item;
    provider.make_item(item, single);
    // Read now, because the item may be moved away below.
    Control* owner = item.owner;
    if (!provider.is_menu() || single) {
        root.children.add(std::move(item));
    } else {
        for (MenuItem& child : item.children) {
            root.children.add(child);
        }
        if (root.text.empty()) {
            root.text = item.text;
        }
    }
    // Entries that already have an owner keep it, so those of an earlier provider are not taken
    // over by a later one.
    root.assign_owners(owner);
}

MenuItem soft_key_root(SoftKey key, const std::u16string& name,
                       const std::vector<MenuEntryProvider*>& providers,
                       const Translate& translate) {
    MenuItem root(name, u"");
    if (key == SoftKey::Left) {
        for (const MenuEntryProvider* p : providers) {
            if (p->slot_name() == kSlotOk) {
                add_provider(root, *p, false);
            }
        }
    } else {
        for (const MenuEntryProvider* p : providers) {
            std::u16string slot = p->slot_name();
            if (slot != kSlotOk && slot != kSlotMenu && slot != kSlotTab) {
                add_provider(root, *p, true);
            }
        }
        for (const MenuEntryProvider* p : providers) {
            if (p->slot_name() == kSlotMenu) {
                add_provider(root, *p, false);
            }
        }
        for (const MenuEntryProvider* p : providers) {
            if (p->slot_name() == kSlotTab) {
                // Marked before and after, the group is set off on both sides; on an empty root
                // the first mark does nothing.
                mark_last(root);
                add_provider(root, *p, false);
                mark_last(root);
            }
        }
    }
    // With one entry the root and its `name` are dropped, and the key takes that entry's text,
    // owner and state.
    if (root.children.count() == 1) {
        MenuItem only = root.children[0];
        return only;
    }
    // A root without entries gets no caption, so its key stays blank.
    if (!root.children.empty() && root.text.empty()) {
        root.text = key == SoftKey::Left ? text_or(translate, u"menuSoftButtonOk", u"Action")
                                         : text_or(translate, u"menuSoftButtonMenu", u"Menu");
    }
    return root;
}

}  // namespace tess::skin
