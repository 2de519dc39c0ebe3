#include "match/moderation/KickOutWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/session/AccountInfoManager.h"
#include "hud/players/ReportPopupUI.h"
#include "match/chat/ChatController.h"
#include "match/controller/testing/MatchBed.h"
#include "match/moderation/KickOutListRow.h"
#include "platform/base/Format.h"
#include "platform/engine/SceneSystem.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/ui/testing/WidgetClick.h"

namespace sk {
namespace {

using testing::MatchBed;

// A free-for-all match of three: world 0 is the master, world i plays as
// user "u<i>", name "n<i>". Every map scene carries the social panels.
class KickOutTest : public ::testing::Test {
protected:
    void Start(std::size_t players = 3) {
        bed_ = std::make_unique<MatchBed>(players);
        ASSERT_TRUE(bed_->StartMatch(GameMode::PvP, MapID::Dust2));
        bed_->Step(5);
    }
    MatchBed& bed() { return *bed_; }
    KickOutWindow& Window(std::size_t i) {
        return *KickOutWindow::instance.Get(bed_->world(i)).Get();
    }
    int ViewOf(std::size_t i) { return bed_->Ours(i)->GetViewId(); }
    // The operator names the room's administrator (clients cannot write it).
    void NameAdministrator(const std::string& userId) {
        ASSERT_TRUE(bed_->service.SetRoomPropertyAsOperator("match", "admin_uid", Value(userId)));
        ASSERT_TRUE(bed_->StepUntil([&] {
            for (std::size_t i = 0; i < bed_->size(); ++i) {
                const Value* v = bed_->client(i).CurrentRoom()->Property("admin_uid");
                if (v == nullptr || v->AsString() == nullptr || *v->AsString() != userId)
                    return false;
            }
            return true;
        }));
    }
    // Client i opens its window; its rows.
    std::vector<KickOutListRow*> Open(std::size_t i) {
        bed_->On(i, [&] { Window(i).SetWindowVisible(true); });
        bed_->Step();
        return Window(i).Rows();
    }
    // Client i's row of a player in the room, or of a banned user.
    KickOutListRow* RowOf(std::size_t i, const std::string& userId, bool banned = false) {
        for (KickOutListRow* row : Window(i).Rows()) {
            if (row->userId == userId && row->IsBannedRow() == banned)
                return row;
        }
        return nullptr;
    }
    // Client i presses a button through the pointer routing.
    void Press(std::size_t i, const Handle<Button>& button) {
        ASSERT_TRUE(button);
        bed_->On(i, [&] {
            std::string blocker;
            EXPECT_TRUE(sk::testing::ClickWidget(button->gameObject(), &blocker)) << blocker;
        });
        bed_->Step();
    }
    bool InRoom(std::size_t i) { return bed_->client(i).InRoom(); }
    std::vector<std::string> RoomList(std::size_t i, const char* key) {
        std::vector<std::string> ids;
        const Value* v = bed_->client(i).CurrentRoom()->Property(key);
        if (v != nullptr && v->AsArray() != nullptr) {
            for (const Value& id : *v->AsArray())
                ids.push_back(*id.AsString());
        }
        return ids;
    }
    bool Logged(std::size_t i, const std::string& part) {
        for (const LogEntry& entry : bed_->world(i).log().Entries()) {
            if (Format::Contains(entry.text, part))
                return true;
        }
        return false;
    }

    std::unique_ptr<MatchBed> bed_;
};

TEST_F(KickOutTest, AKickIsHonouredOnlyFromTheMasterOrTheNamedAdministrator) {
    struct Case {
        const char* name;
        const char* administrator;  // the room's "admin_uid", empty for none
        std::size_t kicker;
        bool kicked;
    };
    const Case cases[] = {
        {"a player who is neither", "", 2, false},
        {"a player while another is named", "u0", 2, false},
        {"the named administrator", "u2", 2, true},
        {"the master", "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        if (*c.administrator != '\0')
            NameAdministrator(c.administrator);
        const int target = ViewOf(1);
        bed().On(c.kicker, [&] { Window(c.kicker).KickPlayer(target); });
        bed().Step(10);
        if (c.kicked && c.kicker != 0) {
            // The kicked client shows the alert and leaves 1.14 s later by itself.
            EXPECT_TRUE(InRoom(1));
            EXPECT_TRUE(Window(1).kickedMeAlert->activeSelf());
        }
        if (!c.kicked) {
            EXPECT_TRUE(Logged(1, "KickPlayerRPC ignored"));
        }
        bed().Step(60);
        EXPECT_EQ(!InRoom(1), c.kicked);
        EXPECT_TRUE(InRoom(2));
    }
}

TEST_F(KickOutTest, AnAdministratorsBanGoesThroughTheMasterAndKeepsTheUserOutOnRejoin) {
    Start();
    NameAdministrator("u2");
    // The administrator presses ban on n1's row.
    ASSERT_EQ(Open(2).size(), 2u);
    KickOutListRow* row = RowOf(2, "u1");
    ASSERT_NE(row, nullptr);
    Press(2, row->banButton);
    ASSERT_TRUE(bed().StepUntil([&] { return !InRoom(1); }));
    ASSERT_TRUE(bed().StepUntil(
        [&] { return RoomList(2, "BannedUsers") == std::vector<std::string>{"u1"}; }));
    EXPECT_EQ(RoomList(0, "BannedUsers"), std::vector<std::string>{"u1"});
    // The administrator hears that it was done, and its list shows the ban.
    ASSERT_TRUE(bed().StepUntil([&] { return Logged(2, "Banned u1"); }));
    // The banned row joins the list, and the gone player's row leaves it.
    ASSERT_TRUE(bed().StepUntil([&] { return RowOf(2, "u1", true) != nullptr; }));
    ASSERT_TRUE(bed().StepUntil([&] { return RowOf(2, "u1") == nullptr; }));
    EXPECT_EQ(RowOf(2, "u1", true)->playerName, "[BANNED] u1");
    EXPECT_EQ(RowOf(2, "u1", true)->playerViewId, -1);

    // n1 comes back and is refused.
    ASSERT_TRUE(bed().StepUntil([&] { return !bed().client(1).IsConnected(); }));
    ASSERT_TRUE(bed().ConnectToLobby(1));
    bed().On(1, [&] { bed().mc(1).JoinRoomByName("match", ""); });
    bed().Step(30);
    EXPECT_FALSE(InRoom(1));

    // Pressing ban on the banned row lifts it; the row goes.
    Press(2, RowOf(2, "u1", true)->banButton);
    ASSERT_TRUE(bed().StepUntil([&] { return RoomList(0, "BannedUsers").empty(); }));
    ASSERT_TRUE(bed().StepUntil([&] { return RowOf(2, "u1", true) == nullptr; }));
    bed().On(1, [&] { bed().mc(1).JoinRoomByName("match", ""); });
    EXPECT_TRUE(bed().StepUntil([&] { return InRoom(1); }));
}

TEST_F(KickOutTest, ABanAskedByAPlayerWhoMayNotBanIsRefusedByTheMaster) {
    Start();
    // Client 1 sets its own "isAdmin", so its window offers the ban button.
    bed().On(1, [&] { bed().mc(1).SetLocalAdmin(true); });
    bed().Step(5);
    bed().On(1, [&] { Window(1).BanUser("u2"); });
    ASSERT_TRUE(bed().StepUntil([&] { return Logged(1, "Ban of u2 refused by the master"); }));
    EXPECT_TRUE(RoomList(0, "BannedUsers").empty());
    EXPECT_TRUE(InRoom(2));
}

TEST_F(KickOutTest, TheMastersBanClosesTheConnectionAndAddsABannedRow) {
    Start();
    Open(0);
    Press(0, RowOf(0, "u2")->banButton);
    ASSERT_TRUE(bed().StepUntil([&] { return !InRoom(2); }));
    EXPECT_EQ(RoomList(1, "BannedUsers"), std::vector<std::string>{"u2"});
    ASSERT_NE(RowOf(0, "u2", true), nullptr);
    EXPECT_EQ(RowOf(0, "u2", true)->playerName, "[BANNED] u2");
}

TEST_F(KickOutTest, OnlyAnAdministratorSeesKickAndBan) {
    Start();
    for (std::size_t i : {0, 1}) {
        SCOPED_TRACE(i);
        const std::vector<KickOutListRow*> rows = Open(i);
        ASSERT_EQ(rows.size(), 2u);
        const bool admin = i == 0;  // the master, no administrator named
        for (KickOutListRow* row : rows) {
            EXPECT_EQ(row->kickButton->gameObject().activeSelf(), admin);
            EXPECT_EQ(row->banButton->gameObject().activeSelf(), admin);
            EXPECT_TRUE(row->muteButton->gameObject().activeSelf());
            EXPECT_TRUE(row->reportButton->gameObject().activeSelf());
            EXPECT_TRUE(row->inspectButton->gameObject().activeSelf());
        }
        // Rows are numbered from 1 and named after the owners.
        EXPECT_EQ(rows[0]->indexText->text(), "1");
        EXPECT_EQ(rows[1]->indexText->text(), "2");
    }
}

TEST_F(KickOutTest, TheMastersMuteSilencesThePlayerForTheRoomAnyoneElsesOnlyForItself) {
    Start();
    // Client 2 mutes n0 for itself: the room's list stays as it was.
    Open(2);
    Press(2, RowOf(2, "u0")->muteButton);
    bed().Step(5);
    EXPECT_TRUE(RoomList(0, "MutedUsers").empty());
    EXPECT_TRUE(RowOf(2, "u0")->isMuted);
    EXPECT_TRUE(ChatController::Instance.Get(bed().world(2))->IsMuted("u0"));
    EXPECT_FALSE(ChatController::Instance.Get(bed().world(1))->IsMuted("u0"));

    // The master mutes n1 for everyone; n1's own send is refused.
    Open(0);
    Press(0, RowOf(0, "u1")->muteButton);
    ASSERT_TRUE(bed().StepUntil([&] {
        return ChatController::Instance.Get(bed().world(1))->mutedUsers ==
               std::vector<std::string>{"u1"};
    }));
    bed().On(1, [&] { ChatController::Get()->SendChatMessage("hello"); });
    bed().Step(5);
    EXPECT_TRUE(ChatController::Instance.Get(bed().world(0))->lines.empty() ||
                !Format::Contains(ChatController::Instance.Get(bed().world(0))->lines.back().text,
                                  "hello"));
    // Pressing mute again on the rebuilt row lifts it.
    Press(0, RowOf(0, "u1")->muteButton);
    ASSERT_TRUE(bed().StepUntil([&] { return RoomList(2, "MutedUsers").empty(); }));
}

TEST_F(KickOutTest, InspectShowsTheOwnersCardAndReportOpensTheFormForThatPlayer) {
    Start();
    bed().On(1,
             [&] { AccountInfoManager::PublishProfile("n1", "login1", 7, 3.5f, 12, 4, 2, 0.0f); });
    bed().Step(5);
    Open(0);
    Press(0, RowOf(0, "u1")->inspectButton);
    AccountInfoManager* card = AccountInfoManager::Instance.Get(bed().world(0)).Get();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->profileWindow->activeSelf());
    EXPECT_EQ(card->loginText->text(), "Login: login1");
    EXPECT_EQ(card->levelText->text(), "Level: 7");
    EXPECT_EQ(card->killsText->text(), "Kills: 12");
    bed().On(0, [&] { card->CloseProfile(); });

    Press(0, RowOf(0, "u1")->reportButton);
    ReportPopupUI* form = ReportPopupUI::Instance.Get(bed().world(0)).Get();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->contentPanel->activeSelf());
    EXPECT_EQ(form->targetPlayerId, "u1");
    EXPECT_EQ(form->targetPlayerNameText->text(), "Жалоба на игрока: n1");
    EXPECT_TRUE(Logged(0, "[ReportSystem] Нажата кнопка репорта на игрока: n1 (ID: u1)"));
}

TEST_F(KickOutTest, AClientThatFindsItselfOnTheBanListLeavesOnItsOwn) {
    Start(2);
    // The master lists n1 without closing its connection (a list written
    // while n1's map was loading); n1's window checks it as its map starts.
    bed().client(0).SetRoomProperties({{"BannedUsers", Value(ValueArray{Value("u1")})}});
    ASSERT_TRUE(bed().StepUntil([&] { return Window(1).bannedUsers.size() == 1; }));
    bed().On(1, [&] { Window(1).CheckBannedSelf(); });
    EXPECT_TRUE(Window(1).kickedMeAlert->activeSelf());
    bed().Step(40);
    EXPECT_TRUE(InRoom(1));
    EXPECT_TRUE(bed().StepUntil([&] { return !InRoom(1); }, 10));  // 1.5 s after the check
}

}  // namespace
}  // namespace sk
