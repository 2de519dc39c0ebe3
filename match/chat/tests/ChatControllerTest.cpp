/*
 * These tests run whole matches of several clients in one process and check what each client's
 * chat holds after lines are sent. Start brings the players in, waits for their chats and empties
 * the lists, so a test begins without lines. Say takes the normal path through SendChatMessage,
 * while Send issues the room call directly and so stands for a client that skips its own checks.
 * Both step the match afterwards so that the calls arrive before anything is compared. Code that
 * acts as one player runs inside On for that world.
 */
#include "match/chat/ChatController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/CatalogueContent.h"
#include "core/catalogue/DataModel.h"
#include "core/utils/GeneralUtils.h"
#include "hud/window/GameWindow.h"
#include "match/controller/testing/MatchBed.h"
#include "platform/base/Format.h"
#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace sk {
namespace {

using testing::MatchBed;

constexpr const char* kZeroWidthSpace = "\xE2\x80\x8B";

std::string Hex(Color colour) {
    return GeneralUtils::ColorToHex(Color32(colour));
}

// What a player reads on a line: its runs without markup and without the
// zero-width spaces that keep a typed '<' from opening a tag.
std::string Read(const std::string& line) {
    return Format::Replace(RichText::Strip(line), kZeroWidthSpace, "");
}

// A match of `players` players with the catalogue (for the team colours);
// world i plays as user "u<i>", name "n<i>".
class ChatTest : public ::testing::Test {
protected:
    void Start(std::size_t players, GameMode mode = GameMode::PvP,
               const std::vector<std::string>& names = {}) {
        bed_ = std::make_unique<MatchBed>(players);
        // Names and catalogues are put in place before the match starts, since the characters and
        // their join lines are created during it.
        for (std::size_t i = 0; i < players; ++i) {
            if (i < names.size())
                bed_->world(i).preferences().SetString("PlayerName", names[i]);
            bed_->On(i, [&] {
                World::BuildScope build(bed_->world(i));
                CatalogueContent::CreateDataModel();
            });
        }
        ASSERT_TRUE(bed_->StartMatch(mode, MapID::Dust2));
        // The tests use Chat(i) without a null check, so each world must have claimed its own chat
        // before Start returns.
        ASSERT_TRUE(bed_->StepUntil([&] {
            for (std::size_t i = 0; i < bed_->size(); ++i) {
                if (Chat(i) == nullptr)
                    return false;
            }
            return true;
        }));
        bed_->Step(5);  // the join lines arrive
        // Clearing the join lines lets tests compare whole lists.
        for (std::size_t i = 0; i < bed_->size(); ++i)
            bed_->On(i, [&] { Chat(i)->lines.clear(); });
    }
    MatchBed& bed() { return *bed_; }
    ChatController* Chat(std::size_t i) {
        // The world is named explicitly, so this also works outside On.
        return ChatController::Instance.Get(bed_->world(i)).Get();
    }
    // World i's copy of world j's chat.
    ChatController* ChatOf(std::size_t i, std::size_t j) {
        CharacterMotor* copy = bed_->CopyOf(i, j);
        return copy != nullptr ? copy->GetComponent<ChatController>() : nullptr;
    }
    std::vector<std::string> Lines(std::size_t i) {
        std::vector<std::string> texts;
        for (const ChatController::ChatLine& line : Chat(i)->lines)
            texts.push_back(line.text);
        return texts;
    }
    std::string Last(std::size_t i) {
        const std::vector<std::string> lines = Lines(i);
        return lines.empty() ? std::string() : lines.back();
    }
    // Client `from` sends a chat call on its own character with any arguments.
    template <class... A>
    void Send(std::size_t from, const char* call, const A&... args) {
        // The call goes out on the client's own character, so it passes the owner rule of the
        // table; only the receiver's checks are left to stop it.
        bed_->On(from, [&] { Chat(from)->networkView()->RPC(call, RpcTarget::All, args...); });
        bed_->Step(5);
    }
    void Say(std::size_t from, const std::string& text) {
        bed_->On(from, [&] { Chat(from)->SendChatMessage(text); });
        bed_->Step(5);
    }
    void SetPlayerProperty(std::size_t i, const std::string& key, Value value) {
        bed_->client(i).SetPlayerProperties({{key, value}});
        const std::int32_t actor = bed_->client(i).LocalPlayer().actorNumber;
        // Receivers read the badge from their own record of the player, so a line sent before all
        // of them hold the new value could still show the old one.
        ASSERT_TRUE(bed_->StepUntil([&] {
            for (std::size_t w = 0; w < bed_->size(); ++w) {
                const Player* p = bed_->client(w).GetPlayer(actor);
                const Value* v = p != nullptr ? p->Property(key) : nullptr;
                if (v == nullptr || !(*v == value))
                    return false;
            }
            return true;
        }));
    }
    void MuteInRoom(const std::vector<std::string>& ids) {
        ValueArray list;
        for (const std::string& id : ids)
            list.push_back(Value(id));
        bed_->client(0).SetRoomProperties({{ChatController::MutedUsersKey, Value(list)}});
        // Waits on the parsed lists rather than the raw property, which also proves that the
        // change event reloaded them. The comparison is exact and in order, and LoadMutedUsers
        // skips empty ids, so passing an empty id here would never match.
        ASSERT_TRUE(bed_->StepUntil([&] {
            for (std::size_t w = 0; w < bed_->size(); ++w) {
                if (Chat(w)->mutedUsers != ids)
                    return false;
            }
            return true;
        }));
    }
    Color TeamA() { return DataModel::instance.Get(bed_->world(0))->teamA_Color; }
    Color TeamB() { return DataModel::instance.Get(bed_->world(0))->teamB_Color; }

    std::unique_ptr<MatchBed> bed_;
};

TEST_F(ChatTest, ALineShowsTheSendersRoomNameAndBadgeWhateverItsArgumentsClaim) {
    Start(3);
    SetPlayerProperty(1, "badge", Value("youtuber"));
    // Client 1 claims to be n0 with a developer badge.
    Send(1, "AddMessage3RPC", std::string("hello"), std::string("n0"), 0, std::string("developer"));
    // The tag comes from the "youtuber" property, not from the claimed "developer", and the name
    // is n1, not the claimed n0. The name has no colour because the character has no team in this
    // mode.
    const std::string expected =
        "<color=#ff0000>[YT]</color> <b>n1</b> : <color=#FFD700>hello</color>";
    for (std::size_t i = 0; i < bed().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Lines(i), std::vector<std::string>{expected});
    }
}

TEST_F(ChatTest, ALineSentOnAnotherPlayersCharacterIsDroppedEverywhere) {
    Start(3);
    // Client 2 speaks through its copy of client 1's character.
    bed().On(2, [&] {
        // The sender owns the view of its own character only, so both calls break
        // RpcSender::Owner. The system line is tried as well, because the rule is set separately
        // for each entry of the table.
        ChatOf(2, 1)->networkView()->RPC("AddMessage3RPC", RpcTarget::All, std::string("fake"),
                                         std::string("n1"), 0, std::string("none"));
        ChatOf(2, 1)->networkView()->RPC("AddMessageRPC", RpcTarget::All, std::string("fake"));
    });
    bed().Step(5);
    for (std::size_t i = 0; i < bed().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Lines(i).empty());
    }
    // The warning shows that the calls did arrive and were refused, so the empty lists are not
    // just the result of nothing being sent.
    EXPECT_FALSE(bed().DroppedCallWarnings(0).empty());
}

TEST_F(ChatTest, NamesTakeTheTeamColourRelativeToTheReader) {
    // Team fight: world 0 and 2 in team A, world 1 in team B.
    Start(3, GameMode::TeamFight);
    // The speaker is in team A. Readers 0 and 2 share that team and see team A's colour; reader 1
    // is in team B and sees the same name in team B's colour, because the colours mean friend and
    // enemy. An absolute team colour would give all three the same line.
    Say(2, "gg");
    const std::string friendLine = "<b><color=#" + Hex(TeamA()) + ">n2</color></b> : gg";
    const std::string enemyLine = "<b><color=#" + Hex(TeamB()) + ">n2</color></b> : gg";
    EXPECT_EQ(Last(0), friendLine);
    EXPECT_EQ(Last(2), friendLine);
    EXPECT_EQ(Last(1), enemyLine);
}

TEST_F(ChatTest, TypedMarkupShowsAsTextOnEveryClient) {
    Start(3);
    bed().On(0, [&] { Chat(0)->OpenKeyboard(); });
    // Update resets the chat's pointer once the text is sent, so the test keeps its own share to
    // go on using the keyboard.
    std::shared_ptr<TouchKeyboard> keyboard = Chat(0)->keyboard;
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->options().placeholder, "Enter your message");
    // The text is 26 units long and the name "n0" takes 2 of the 44, so it fits within the 42 left
    // and is not cut.
    keyboard->Type("<color=red>hi</color> <b>x");
    bed().Step(1);
    keyboard->PressDone();
    bed().Step(5);
    EXPECT_EQ(Chat(0)->keyboard, nullptr);
    for (std::size_t i = 0; i < bed().size(); ++i) {
        SCOPED_TRACE(i);
        const std::string line = Last(i);
        EXPECT_EQ(Read(line), "n0 : <color=red>hi</color> <b>x");
        // Reading the right characters is not enough, as a tag could still have styled them. Only
        // the run holding "hi" is checked, because the name in front of it is bold by design.
        for (const RichTextRun& run : RichText::Parse(line)) {
            if (Format::Contains(run.text, "hi")) {
                EXPECT_FALSE(run.color.has_value() || run.bold);
            }
        }
    }
}

TEST_F(ChatTest, SystemLinesKeepTheirMarkupOnlyWhenTheMasterSentThem) {
    Start(2);
    // Client 0 is the master of this room, so its markup must come through unchanged; client 1
    // sends the same text with an extra open tag.
    Send(0, "AddMessageRPC", std::string("<color=yellow>record</color>"));
    Send(1, "AddMessageRPC", std::string("<color=yellow>record</color><size=400>!"));
    for (std::size_t i = 0; i < bed().size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::string> lines = Lines(i);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "<color=yellow>record</color>");
        // Well-formed markup is taken out; a tag left open shows as text.
        EXPECT_EQ(Read(lines[1]), "record<size=400>!");
        // Neither the stripped colour nor the open size tag may style any part of the line.
        for (const RichTextRun& run : RichText::Parse(lines[1])) {
            EXPECT_FALSE(run.color.has_value());
            EXPECT_FALSE(run.size.has_value());
        }
    }
}

TEST_F(ChatTest, AMutedPlayersLinesAreNotShownAndOnlyItSeesTheNotice) {
    Start(3);
    MuteInRoom({"u1"});
    Say(1, "hello");
    // The sender is stopped before the room call, so its list holds the notice and not its own
    // "hello".
    EXPECT_EQ(Lines(1), std::vector<std::string>{ChatController::kMutedNotice});
    EXPECT_TRUE(Lines(0).empty());
    EXPECT_TRUE(Lines(2).empty());
    // A client that skips its own check is still not shown.
    Send(1, "AddMessage3RPC", std::string("hello"), std::string("n1"), 0, std::string("none"));
    // Both kinds of call are tried because they reach SenderMuted by different ways: the player
    // line through SenderLine, the system line directly.
    Send(1, "AddMessageRPC", std::string("hello"));
    EXPECT_TRUE(Lines(0).empty());
    EXPECT_TRUE(Lines(2).empty());
    // The others still talk.
    Say(2, "hi");
    EXPECT_EQ(Read(Last(0)), "n2 : hi");
    EXPECT_EQ(Read(Last(1)), "n2 : hi");
}

TEST_F(ChatTest, APlayerMutedLocallyIsHiddenForThatReaderOnly) {
    Start(3);
    bed().On(2, [&] { Chat(2)->SetLocallyMuted("u0", true); });
    Say(0, "hello");
    EXPECT_EQ(Read(Last(1)), "n0 : hello");
    // World 2 drops the line on arrival, while world 1 shows it: a local mute is not shared with
    // the room.
    EXPECT_TRUE(Lines(2).empty());
    bed().On(2, [&] { Chat(2)->SetLocallyMuted("u0", false); });
    Say(0, "again");
    // Unmuting affects later lines only. The first "hello" was dropped rather than hidden, so it
    // does not come back.
    EXPECT_EQ(Read(Last(2)), "n0 : again");
}

TEST_F(ChatTest, OnlyAListedBadgeGivesATagAndAnyBadgeButNoneTheGoldText) {
    struct Case {
        const char* badge;
        const char* line;
    };
    // The cases separate two decisions: the tag needs a listed badge, while the gold text needs
    // only a word other than "none". Blanks and letter case matter to neither, as " BETA " and "
    // none " show.
    const Case cases[] = {
        {"developer", "<color=#800080>[DEV]</color> <b>n1</b> : <color=#FFD700>x</color>"},
        {" BETA ", "<color=#00ffff>[BETA]</color> <b>n1</b> : <color=#FFD700>x</color>"},
        {"None", "<b>n1</b> : x"},
        {"  none ", "<b>n1</b> : x"},
        {"", "<b>n1</b> : x"},
        // An unknown word is no badge tag, yet not "none" either.
        {"wizard", "<b>n1</b> : <color=#FFD700>x</color>"},
    };
    Start(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badge);
        SetPlayerProperty(1, "badge", Value(std::string(c.badge)));
        Say(1, "x");
        // The lists are not emptied between cases, so only the newest line is compared.
        EXPECT_EQ(Last(0), c.line);
    }
}

TEST_F(ChatTest, ForbiddenPictureTagAndEmptyLinesNeverLeave) {
    Start(2);
    Say(0, "");
    Say(0, std::string("look ") + ChatController::kForbiddenQuad);
    // The sender's own list is empty too, which shows that the text was refused before the room
    // call, as that call would also have come back to it.
    EXPECT_TRUE(Lines(0).empty());
    EXPECT_TRUE(Lines(1).empty());
    bool warned = false;
    for (const LogEntry& entry : bed().world(0).log().Entries())
        warned = warned || entry.text == ChatController::kForbiddenLog;
    EXPECT_TRUE(warned);
}

TEST_F(ChatTest, TheTypedTextIsCutSoThatNameAndTextStayWithinTheLimit) {
    struct Case {
        std::size_t nameLength;
        std::size_t typable;
    };
    // The space left is 44 minus the name: 44 - 2 = 42 and 44 - 40 = 4. A name of 44 leaves
    // nothing, and one of 50 must also give 0 rather than wrap around below zero.
    const Case cases[] = {{2, 42}, {40, 4}, {44, 0}, {50, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nameLength);
        Start(1, GameMode::PvP, {std::string(c.nameLength, 'a')});
        bed().On(0, [&] { Chat(0)->OpenKeyboard(); });
        Chat(0)->keyboard->Type(std::string(60, 'x'));
        // One frame is enough, since Update cuts the text in each frame while the keyboard is
        // open.
        bed().Step(1);
        EXPECT_EQ(Chat(0)->keyboard->text(), std::string(c.typable, 'x'));
    }
}

TEST_F(ChatTest, ASixthLinePushesOutTheOldestAndEachLineGoesAfterThirtySeconds) {
    Start(1);
    // The window's chat rows, each text in a row object (in place of the
    // window's own).
    GameWindow* window = GameWindow::instance.Get(bed().world(0)).Get();
    std::vector<GameObject*> rows;
    bed().On(0, [&] {
        // Six rows are set up for five shown lines, so the last row proves that unused rows are
        // switched off.
        window->chatLines.clear();
        for (int i = 0; i < 6; ++i) {
            RectTransform& row = RectTransform::Create("Row" + std::to_string(i));
            Text& text = RectTransform::Create("Text", &row).gameObject().AddComponent<Text>();
            window->chatLines.emplace_back(&text);
            rows.push_back(&row.gameObject());
        }
    });
    for (int i = 1; i <= 6; ++i) {
        bed().On(0, [&] { ChatController::PostSystemMessage("line " + std::to_string(i), false); });
        bed().Step(30);  // a second apart
    }
    const std::array<std::string, 5> shown = Chat(0)->GetMessageTexts();
    EXPECT_EQ(shown[0], "line 2");
    EXPECT_EQ(shown[4], "line 6");
    EXPECT_TRUE(rows[4]->activeSelf());
    EXPECT_FALSE(rows[5]->activeSelf());  // a sixth row has no line
    EXPECT_EQ(window->chatLines[0]->text(), "line 2");
    // Line k came at k - 1 s and it is now 6 s: 23 + k seconds are left to it.
    bed().Step(855);  // 28.5 s

    EXPECT_EQ(Chat(0)->GetMessageTexts()[0], "line 6");
    EXPECT_EQ(Chat(0)->lines.size(), 1u);
    EXPECT_FALSE(rows[1]->activeSelf());
    bed().Step(30);
    EXPECT_TRUE(Chat(0)->lines.empty());
    EXPECT_FALSE(rows[0]->activeSelf());
}

TEST_F(ChatTest, JoinKillAndLeaveLinesReachTheChat) {
    Start(2);
    const std::size_t late = bed().AddPlayer();
    ASSERT_TRUE(bed().Enter(late, "match", GameMode::PvP));
    // Start prepared only the first two worlds, so the late one needs its own catalogue before its
    // character appears.
    bed().On(late, [&] {
        World::BuildScope build(bed().world(late));
        CatalogueContent::CreateDataModel();
    });
    ASSERT_TRUE(bed().ChooseTeam(late, TeamID::None));
    ASSERT_TRUE(bed().StepUntil([&] { return bed().EveryoneSeesEveryone() && Chat(late); }));
    bed().Step(5);
    EXPECT_EQ(Last(0), "n2 joined game");
    EXPECT_EQ(Last(1), "n2 joined game");

    // The victim's owner writes the kill line; every client shows it.
    const int killer = bed().Ours(0)->GetViewId();
    // The id is kept because it is needed again after the player has left, to see its view
    // disappear.
    const int victim = bed().Ours(late)->GetViewId();
    bed().On(late, [&] { bed().Ours(late)->SendKillMessage(killer, victim); });
    bed().Step(5);
    for (std::size_t i = 0; i < bed().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Read(Last(i)), "n0  killed  n2");
    }

    bed().On(late, [&] { bed().client(late).LeaveRoom(); });
    // The leave line is written when a client destroys its copy of the character, so the wait is
    // for the view to go on both remaining clients.
    ASSERT_TRUE(bed().StepUntil([&] {
        return bed().client(0).FindView(victim) == nullptr &&
               bed().client(1).FindView(victim) == nullptr;
    }));
    // Free for all: the catalogue's colour of no team is white.
    const std::string left = "<b><color=#FFFFFF>n2</color></b> has left game!";
    EXPECT_EQ(Last(0), left);
    EXPECT_EQ(Last(1), left);
}

}  // namespace
}  // namespace sk
