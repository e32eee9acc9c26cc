/*
 * Builds golfers from a type byte through PlayerReference and checks what each kind says about
 * itself and keeps in its own record. The handle makes the golfer and owns a share of it, so each
 * test reaches the concrete class by dynamic_cast on the handle's pointer and must keep the handle
 * in scope while it uses that pointer. The last test needs no golfer: it edits a bare ability
 * record through AIAbilityCreator.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"

TEST(PlayerKinds, EachKindAnswersItsTypeTests) {
    struct Case {
        BYTE type;
        bool localHuman, remote, ai, remoteAi, group, remoteGroup, career;
    };
    // A career golfer counts as a local human too, while a remote computer golfer answers IsRemote
    // and IsRemoteAIGolfer but not IsAIGolfer. Code that asks only IsAIGolfer therefore passes
    // over the remote ones.
    const Case cases[] = {
        {PlayerType_Human, true, false, false, false, false, false, false},
        {PlayerType_AI, false, false, true, false, false, false, false},
        {PlayerType_AIGroup, false, false, false, false, true, false, false},
        {PlayerType_Career, true, false, false, false, false, false, true},
        {PlayerType_RemoteHuman, false, true, false, false, false, false, false},
        {PlayerType_RemoteAI, false, true, false, true, false, false, false},
        {PlayerType_RemoteAIGroup, false, true, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        PlayerReference ref(c.type);
        CPlayer* p = ref.GetPlayer();
        ASSERT_NE(p, nullptr) << int(c.type);
        EXPECT_EQ(p->GetPlayerType(), c.type);
        EXPECT_EQ(p->IsLocalHuman(), c.localHuman) << int(c.type);
        EXPECT_EQ(p->IsRemote(), c.remote) << int(c.type);
        EXPECT_EQ(ref.IsRemote(), c.remote) << int(c.type);
        EXPECT_EQ(p->IsAIGolfer(), c.ai) << int(c.type);
        EXPECT_EQ(p->IsRemoteAIGolfer(), c.remoteAi) << int(c.type);
        EXPECT_EQ(p->IsAIGroup(), c.group) << int(c.type);
        EXPECT_EQ(p->IsRemoteAIGroup(), c.remoteGroup) << int(c.type);
        EXPECT_EQ(p->IsCareerPlayer(), c.career) << int(c.type);
        EXPECT_EQ(IsRemotePlayerType(p->GetPlayerType()), c.remote) << int(c.type);
    }
    // A byte that names no kind still makes a valid handle, only an empty one, so callers have to
    // check GetPlayer for null.
    for (BYTE unknown : {BYTE(0), BYTE(14), BYTE(23), BYTE(255)})
        EXPECT_EQ(PlayerReference(unknown).GetPlayer(), nullptr) << int(unknown);
}

TEST(PlayerKinds, CareerGolferIsAHumanGolferWithOneCPlayerPart) {
    PlayerReference ref(PlayerType_Career);
    auto* career = dynamic_cast<CareerPlayer*>(ref.GetPlayer());
    ASSERT_NE(career, nullptr);
    auto* human = dynamic_cast<HumanPlayer*>(ref.GetPlayer());
    ASSERT_NE(human, nullptr);
    // Both upcasts must land on the same address. With two CPlayer parts, a name or score set
    // through one path would not be seen through the other.
    EXPECT_EQ(static_cast<CPlayer*>(human), static_cast<CPlayer*>(career));
    EXPECT_TRUE(career->AllowDribbleShot());
    EXPECT_TRUE(career->AllowMouseFiltering());
    EXPECT_FALSE(PlayerReference(PlayerType_Human)->AllowDribbleShot());

    EXPECT_EQ(career->NumTrophyBallsJustWon(), 0);
    EXPECT_EQ(career->GetTrophyJustWon(), TrophyNone);
    career->SetBestCupRank(-1);
    EXPECT_EQ(career->BestCupRank(), -1);
    career->SetBestZORRank(70000);
    // Ranks are kept in sixteen bits: 70000 - 65536 = 4464 is what comes back. The -1 above
    // survives because the rank is signed.
    EXPECT_EQ(career->BestZORRank(), static_cast<SHORT>(70000 & 0xFFFF));
    career->SetViolations(70000);
    EXPECT_EQ(career->GetViolations(), 70000 & 0xFFFF);
}

TEST(PlayerKinds, LessonNoticesAcceptAnOwnedShotType) {
    PlayerReference ref(PlayerType_Career);
    auto* career = dynamic_cast<CareerPlayer*>(ref.GetPlayer());
    ASSERT_NE(career, nullptr);
    EXPECT_FALSE(career->InformedAboutSpin());
    // Passing true gives the golfer the shot type and returns the new answer; without the second
    // argument the call only asks.
    EXPECT_TRUE(career->HasShotType(static_cast<LESSONTYPE>(6), true));
    EXPECT_TRUE(career->InformedAboutSpin()); // bit clear, but the golfer has shot type 6
    EXPECT_FALSE(career->InformedAboutBump());
    career->InformedAboutBump(true);
    EXPECT_TRUE(career->InformedAboutBump());
    // Only the bump notice has set a bit. The spin notice answered true because of shot type 6,
    // and asking did not store anything.
    EXPECT_EQ(career->m_LessonFlags.GetMask(0xFFFFFFFF), 0x100000u);
    // An index outside the shot types is refused even when the call tries to set it, so the flags
    // cannot be written past their range.
    EXPECT_FALSE(career->HasShotType(static_cast<LESSONTYPE>(40), true)); // no such type
    EXPECT_FALSE(career->HasShotType(static_cast<LESSONTYPE>(-1)));
}

TEST(PlayerKinds, ProgressFlagsAreIndependent) {
    PlayerReference ref(PlayerType_Career);
    auto* career = dynamic_cast<CareerPlayer*>(ref.GetPlayer());
    ASSERT_NE(career, nullptr);
    career->TTCrackedTop20(true);
    career->CompletedRivalryMode(true);
    career->TTTopCupChallenge(true);
    // Clearing one flag between the others must leave its neighbours alone, so the final mask
    // holds just the two flags that are still set.
    career->CompletedRivalryMode(false);
    EXPECT_TRUE(career->TTCrackedTop20());
    EXPECT_TRUE(career->TTTopCupChallenge());
    EXPECT_FALSE(career->CompletedRivalryMode());
    EXPECT_FALSE(career->TTCrackedTop10());
    EXPECT_EQ(career->m_ProgressFlags.GetMask(0xFFFFFFFF), 0x4000u | 0x80000u);
}

TEST(PlayerKinds, ComputerGolferReadsItsAbilityRecord) {
    PlayerReference ref(PlayerType_AI);
    auto* ai = dynamic_cast<AIGolfer*>(ref.GetPlayer());
    ASSERT_NE(ai, nullptr);
    // A reference into the golfer's own record, not a copy: the values written here are what the
    // getters below read.
    AIAbilityVal& ability = ai->GetAIAbility()->m_Values.Ability;
    ability.AverageDistance = 9720.0f;
    ability.Learning = 1;
    EXPECT_FLOAT_EQ(ai->GetAverageDistance(), 9720.0f);
    EXPECT_TRUE(ai->IsLearning());
    // The ability values sit at the very start of the record, so a pointer to either one has the
    // same address.
    EXPECT_EQ(static_cast<void*>(ai->GetAIAbility()), static_cast<void*>(&ability));

    ai->SetGroup("A group name that is much too long for its field");
    // The field takes 32 characters and cuts off the rest; a null name, tried next, empties it.
    EXPECT_EQ(std::strlen(ai->GetGroup()), 32u);
    ai->SetGroup(nullptr);
    EXPECT_STREQ(ai->GetGroup(), "");
}

TEST(PlayerKinds, GroupOwnsItsMemberHandles) {
    PlayerReference member(PlayerType_AI);
    {
        PlayerReference group(PlayerType_AIGroup);
        auto* list = dynamic_cast<AIGroup*>(group.GetPlayer());
        ASSERT_NE(list, nullptr);
        // Handles put in the list must come from new, since the group deletes them. This one is a
        // copy that shares the golfer with the outer handle, so deleting it gives up one share and
        // not the golfer.
        list->GetGroupList().push_back(new PlayerReference(member));
        list->GetGroupList().push_back(new PlayerReference(PlayerType_AI));
    }
    // The group deleted its handles; the golfer still held here lives on.
    member->SetName("Still here");
    EXPECT_STREQ(member->GetName(), "Still here");
}

TEST(AIAbilityCreator, EditsAWorkingCopy) {
    AIAbilityVal golfer;
    golfer.AverageDistance = 9000.0f;
    golfer.Birdies = 0.2f;
    AIAbilityCreator creator;
    // The working copy lies at the creator's own address, so it has to stay the first thing in the
    // object.
    EXPECT_EQ(static_cast<void*>(&creator.GetAbility()), static_cast<void*>(&creator));
    creator.SetAbility(golfer);
    EXPECT_FALSE(creator.HasChanged(golfer));
    creator.GetAbility().Scoring = 1.5f;
    EXPECT_TRUE(creator.HasChanged(golfer));
    // Writes the working copy back into the golfer's record. Until then the edit to Scoring lives
    // in the creator alone, which is why HasChanged was true.
    creator.CopyAbility(golfer);
    EXPECT_FALSE(creator.HasChanged(golfer));
    EXPECT_FLOAT_EQ(golfer.Scoring, 1.5f);
    EXPECT_FLOAT_EQ(golfer.AverageDistance, 9000.0f);
}
