// The soft keys' content from a form's entry providers, as the rules read:
// which slot goes to which key and in what order, separators around tab
// groups, a key of one entry becoming that entry, captions of keys with
// several, and menu providers giving their entries one by one.
#include "skin/controls/menu/SoftKeyContent.h"

#include <gtest/gtest.h>

#include "skin/forms/MenuEntryProvider.h"

using namespace tess::skin;

namespace {

// A provider of one entry, or of a sub-menu of entries when given some.
struct FakeProvider : MenuEntryProvider {
    FakeProvider(std::u16string name_, std::u16string slot_, int key_,
                 std::vector<std::u16string> entries_ = {})
        : name(std::move(name_)), slot(std::move(slot_)), key(key_), entries(std::move(entries_)) {}

    void make_item(MenuItem& item, bool single) const override {
        item = MenuItem(name, u"text of " + name);
        if (!single) {
            for (const auto& e : entries) {
                item.children.add(MenuItem(e, e));
            }
        }
    }
    bool is_menu() const override { return !entries.empty(); }
    std::u16string slot_name() const override { return slot; }
    int sort_key() const override { return key; }

    std::u16string name, slot;
    int key;
    std::vector<std::u16string> entries;
};

std::u16string identity(const std::u16string& key) {
    return key;
}

// "name" per child, "|" after one marked separator_after.
std::vector<std::u16string> names(const MenuItem& root) {
    std::vector<std::u16string> out;
    for (const MenuItem& child : root.children) {
        out.push_back(child.name + (child.separator_after ? u"|" : u""));
    }
    return out;
}

}  // namespace

TEST(SoftKeyContent, EachSlotGoesToItsKeyInItsPlace) {
    FakeProvider ok1(u"ok1", kSlotOk, 1), ok2(u"ok2", kSlotOk, 2);
    FakeProvider plain1(u"plain1", u"", 3), plain2(u"plain2", u"", 4);
    FakeProvider menu(u"menu", kSlotMenu, 5);
    FakeProvider tab(u"tab", kSlotTab, 6, {u"t1", u"t2"});
    // The providers in the form's order; the slots decide the key's order.
    std::vector<MenuEntryProvider*> providers{&tab, &ok1, &menu, &plain1, &ok2, &plain2};
    MenuItem left = soft_key_root(SoftKey::Left, u"L", providers, identity);
    EXPECT_EQ(left.name, u"L");
    EXPECT_EQ(names(left), (std::vector<std::u16string>{u"ok1", u"ok2"}));
    EXPECT_EQ(left.text, u"Action");
    MenuItem right = soft_key_root(SoftKey::Right, u"R", providers, identity);
    // The tab group is set off before and after (a popup shows no separator
    // after its last entry), and gives the key its text.
    EXPECT_EQ(names(right),
              (std::vector<std::u16string>{u"plain1", u"plain2", u"menu|", u"t1", u"t2|"}));
    EXPECT_EQ(right.text, u"text of tab");
    for (const MenuItem& child : right.children) {
        EXPECT_EQ(child.owner, nullptr) << "the fakes own nothing";
    }
}

TEST(SoftKeyContent, AKeyOfOneEntryIsThatEntry) {
    FakeProvider ok(u"ok", kSlotOk, 1);
    std::vector<MenuEntryProvider*> providers{&ok};
    MenuItem left = soft_key_root(SoftKey::Left, u"L", providers, identity);
    EXPECT_EQ(left.name, u"ok");
    EXPECT_EQ(left.text, u"text of ok");
    EXPECT_FALSE(left.has_children());
    MenuItem right = soft_key_root(SoftKey::Right, u"R", providers, identity);
    EXPECT_EQ(right.name, u"R") << "no entries: the empty root";
    EXPECT_TRUE(right.text.empty());
    EXPECT_TRUE(right.enabled);
    EXPECT_FALSE(right.has_children());
}

TEST(SoftKeyContent, CaptionsOfKeysWithSeveralComeFromTheLanguage) {
    FakeProvider a(u"a", kSlotOk, 1), b(u"b", kSlotOk, 2), c(u"c", u"", 3), d(u"d", u"", 4);
    std::vector<MenuEntryProvider*> providers{&a, &b, &c, &d};
    Translate german = [](const std::u16string& key) -> std::u16string {
        if (key == u"menuSoftButtonOk") {
            return u"Aktion";
        }
        return key == u"menuSoftButtonMenu" ? u"Men\u00fc" : key;
    };
    EXPECT_EQ(soft_key_root(SoftKey::Left, u"L", providers, german).text, u"Aktion");
    EXPECT_EQ(soft_key_root(SoftKey::Right, u"R", providers, german).text, u"Men\u00fc");
}

TEST(SoftKeyContent, AMenuProviderGivesItsEntriesUnlessOneIsAsked) {
    FakeProvider tabs(u"tabs", kSlotMenu, 1, {u"x", u"y"});
    MenuItem root(u"R", u"");
    add_provider(root, tabs, false);
    EXPECT_EQ(names(root), (std::vector<std::u16string>{u"x", u"y"}));
    EXPECT_EQ(root.text, u"text of tabs") << "the root takes the menu's text";
    MenuItem single(u"R", u"");
    add_provider(single, tabs, true);
    EXPECT_EQ(names(single), (std::vector<std::u16string>{u"tabs"}));
    EXPECT_TRUE(single.text.empty());
}

TEST(MenuItem, OwnersGoToEveryItemWithoutOne) {
    MenuItem root(u"r", u"");
    MenuItem sub(u"sub", u"");
    sub.children.add(MenuItem(u"deep", u""));
    root.children.add(sub);
    root.children.add(MenuItem(u"flat", u""));
    auto* mine = reinterpret_cast<Control*>(0x10);
    auto* theirs = reinterpret_cast<Control*>(0x20);
    root.children[1].owner = theirs;
    root.assign_owners(mine);
    EXPECT_EQ(root.children[0].owner, mine);
    EXPECT_EQ(root.children[0].children[0].owner, mine);
    EXPECT_EQ(root.children[1].owner, theirs) << "kept";
}

TEST(MenuItem, TheCaptionShowsTheShortcutAfterATab) {
    MenuItem item(u"n", u"Copy");
    EXPECT_EQ(item.caption(), u"Copy");
    item.shortcut = u"Ctrl+C";
    EXPECT_EQ(item.caption(), u"Copy\tCtrl+C");
}
