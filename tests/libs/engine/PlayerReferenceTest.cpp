/*
 * Checks the handle that owns golfers: how copies share one golfer, how a handle swaps its golfer
 * for another kind, and how lists of handles are sorted. A handle changed to another kind points
 * at a different object but can find its earlier ones again, so a career record outlives a spell
 * as a computer golfer. Scores and names travel along with each change. The sorts work on arrays
 * of plain handle pointers, which may hold null pointers and empty handles.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"

// Handles share their golfer; every order of copying and letting go keeps it alive exactly as
// long as a handle holds it (the sanitizers catch a golfer freed early or never).
TEST(PlayerReference, HandlesShareTheGolfer) {
    auto first = std::make_unique<PlayerReference>(PlayerType_Human);
    CPlayer* golfer = first->GetPlayer();
    PlayerReference copy(*first);
    PlayerReference assigned;
    assigned = copy;
    // Assigning a handle to itself must not let go of the golfer before taking it again.
    assigned = assigned;
    EXPECT_EQ(copy.GetPlayer(), golfer);
    EXPECT_EQ(assigned.GetPlayer(), golfer);
    EXPECT_TRUE(copy == *first);
    // Equality asks whether both handles hold the same golfer, not the same kind: two fresh humans
    // differ, while two empty handles are equal.
    EXPECT_FALSE(copy == PlayerReference(PlayerType_Human));
    EXPECT_TRUE(PlayerReference() == PlayerReference());

    // The handle that made the golfer goes first, then the copy is emptied, which leaves the
    // assigned handle as the sole holder.
    first.reset();
    copy = PlayerReference();
    EXPECT_EQ(copy.GetPlayer(), nullptr);
    assigned->SetName("Survivor");
    EXPECT_STREQ(assigned->GetName(), "Survivor");

    // A handle made from a bare pointer joins the existing shares. If it started a count of its
    // own, the reassignment on the next line would free the golfer under it.
    PlayerReference adopted(assigned.GetPlayer());
    assigned = PlayerReference(PlayerType_AI);
    EXPECT_STREQ(adopted->GetName(), "Survivor");
}

TEST(PlayerReference, ChangingKindKeepsTheGolfer) {
    PlayerReference ref(PlayerType_Career);
    ref->SetName("Casey");
    ref->SetTotalScore(-4);
    ref->SetWinnings(125000);
    // Kept as a bare pointer across the changes below, to show later that the same object comes
    // back and not a new one with copied values.
    auto* career = dynamic_cast<CareerPlayer*>(ref.GetPlayer());
    ASSERT_NE(career, nullptr);
    career->SetBestZORRank(3);
    career->HasShotType(static_cast<LESSONTYPE>(7), true);

    ref.ChangeToComputer();
    ASSERT_TRUE(ref->IsAIGolfer());
    EXPECT_STREQ(ref->GetName(), "Casey");
    EXPECT_EQ(ref->TotalScore(), -4);
    EXPECT_EQ(ref->GetWinnings(), 125000);
    ref->SetTotalScore(-5); // a change made while a computer golfer

    ref.ChangeToHuman();
    ASSERT_EQ(ref->GetPlayerType(), PlayerType_Human);
    ref.ChangeToCareer();
    // Back to the very career golfer, career record and all, with the latest scores.
    ASSERT_EQ(ref.GetPlayer(), static_cast<CPlayer*>(career));
    EXPECT_EQ(career->BestZORRank(), 3);
    EXPECT_TRUE(career->HasShotType(static_cast<LESSONTYPE>(7)));
    // The score set while he was a computer golfer has come along through the human golfer to the
    // career one, replacing the -4 he had when he left.
    EXPECT_EQ(ref->TotalScore(), -5);

    // Many changes back and forth keep restoring the same golfers.
    for (int i = 0; i < 20; ++i) {
        ref.ChangeToComputer();
        ref.ChangeToHuman();
        ref.ChangeToCareer();
    }
    EXPECT_EQ(ref.GetPlayer(), static_cast<CPlayer*>(career));
}

// A computer golfer made a career golfer for the first time (a team tour golfer on the line-up)
// gets attributes of his strength; a career golfer he was before keeps his own.
TEST(PlayerReference, AComputerGolferBecomesACareerGolferOfHisStrength) {
    struct Case {
        float Scoring;
        int Attribute;
    };
    // The expected values fit four points for each stroke below 95, held at 0 from there up: (95 -
    // 77) * 4 = 72 and (95 - 70) * 4 = 100, while 99 gives 0 and not -16.
    for (const Case c : {Case{70.0f, 100}, Case{77.0f, 72}, Case{95.0f, 0}, Case{99.0f, 0}}) {
        PlayerReference ref(PlayerType_AI);
        // Set before the change, because the attributes are worked out from it when the career
        // golfer is first made.
        dynamic_cast<AIGolfer*>(ref.GetPlayer())->GetAIAbility()->m_Values.Ability.Scoring = c.Scoring;
        ref.ChangeToCareer();
        auto* career = dynamic_cast<CareerPlayer*>(ref.GetPlayer());
        ASSERT_NE(career, nullptr);
        for (int k = 0; k < NumAttributeTypes; ++k)
            EXPECT_EQ(career->GetAttributeVal(static_cast<AttributeType>(k)), c.Attribute) << c.Scoring << " " << k;
    }
    PlayerReference ref(PlayerType_Career);
    auto* career = dynamic_cast<CareerPlayer*>(ref.GetPlayer());
    career->SetAttributeVal(static_cast<AttributeType>(0), 7);
    ref.ChangeToComputer();
    // This strength would give 100 to a newly made career golfer, so the 7 found below proves that
    // the earlier one was restored untouched.
    dynamic_cast<AIGolfer*>(ref.GetPlayer())->GetAIAbility()->m_Values.Ability.Scoring = 70.0f;
    ref.ChangeToCareer();
    ASSERT_EQ(ref.GetPlayer(), static_cast<CPlayer*>(career));
    EXPECT_EQ(career->GetAttributeVal(static_cast<AttributeType>(0)), 7);
}

TEST(PlayerReference, ChangingKindLeavesOtherHandlesAndOddKindsAlone) {
    PlayerReference ref(PlayerType_Human);
    // Shares the golfer before the change. The change gives a new golfer to the one handle and
    // does not alter the shared object, so this handle still sees a human.
    PlayerReference other(ref);
    ref.ChangeToComputer();
    EXPECT_TRUE(ref->IsAIGolfer());
    EXPECT_TRUE(other->IsLocalHuman());

    // Remote golfers and groups have no other kind to change to, so the calls leave the very same
    // object in place.
    for (BYTE type : {PlayerType_RemoteHuman, PlayerType_RemoteAI, PlayerType_AIGroup, PlayerType_RemoteAIGroup}) {
        PlayerReference odd(type);
        CPlayer* before = odd.GetPlayer();
        odd.ChangeToHuman();
        odd.ChangeToComputer();
        EXPECT_EQ(odd.GetPlayer(), before) << int(type);
    }
    PlayerReference none;
    none.ChangeToCareer();
    EXPECT_EQ(none.GetPlayer(), nullptr);
}

namespace {

// The array holds plain pointers, and the handles belong to the vector beside it. Each handle has
// its own allocation, so the pointers stay good when the vector grows.
struct Roster {
    std::vector<std::unique_ptr<PlayerReference>> owned;
    PlayerReferenceArray array;

    PlayerReference* Add(const char* name, int score, int pairing, int handicap) {
        owned.push_back(std::make_unique<PlayerReference>(PlayerType_Human));
        PlayerReference* ref = owned.back().get();
        (*ref)->SetName(name);
        (*ref)->SetTotalScore(score);
        (*ref)->Pairing(pairing);
        (*ref)->SetLocalHandicap(handicap);
        array.push_back(ref);
        return ref;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // A null pointer and a handle without a golfer both show as a dash, so the expected lists
        // cannot tell the two apart.
        for (PlayerReference* ref : array)
            names.push_back(ref && ref->GetPlayer() ? ref->GetPlayer()->GetName() : "-");
        return names;
    }
};

} // namespace

TEST(PlayerReference, SortsAreStableAndPutEmptyEntriesLast) {
    Roster roster;
    roster.Add("delta", 2, 1, 10);
    PlayerReference empty;
    roster.array.push_back(&empty);
    roster.Add("Alpha", -1, 3, 4);
    roster.array.push_back(nullptr);
    roster.Add("charlie", 2, 0, 4);
    roster.Add("bravo", -3, 2, 18);

    PlayerReference::SortByName(&roster.array);
    EXPECT_EQ(roster.Names(), (std::vector<std::string>{"Alpha", "bravo", "charlie", "delta", "-", "-"}));
    // Each sort starts from the order the last one left, and that order settles ties. Charlie and
    // delta both have 2 and stay in name order here; in the handicap sort charlie and Alpha both
    // have 4 and stay in pairing order.
    PlayerReference::SortByScores(&roster.array);
    EXPECT_EQ(roster.Names(), (std::vector<std::string>{"bravo", "Alpha", "charlie", "delta", "-", "-"}));
    PlayerReference::SortByPairing(&roster.array);
    EXPECT_EQ(roster.Names(), (std::vector<std::string>{"charlie", "delta", "bravo", "Alpha", "-", "-"}));
    PlayerReference::SortByHandicap(&roster.array);
    EXPECT_EQ(roster.Names(), (std::vector<std::string>{"charlie", "Alpha", "delta", "bravo", "-", "-"}));

    // The first handle added is delta, so his alias is now Zed. The others were given only names,
    // yet they sort in name order, with delta last of the golfers.
    CopyNameToField(roster.owned[0]->GetPlayer()->m_Alias, 33, "Zed");
    PlayerReference::SortByAlias(&roster.array);
    EXPECT_EQ(roster.Names(), (std::vector<std::string>{"Alpha", "bravo", "charlie", "delta", "-", "-"}));
    EXPECT_EQ(roster.array[3]->GetPlayer()->GetAlias(), std::string("Zed"));
    PlayerReference::SortByName(nullptr);
}
