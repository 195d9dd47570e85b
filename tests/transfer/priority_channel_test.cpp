/*
 * Checks setting a priority channel from the two texts a user types. Each case hands a channel and
 * a bank to setPriorityChannel, which either refuses with a message and no operation or returns an
 * operation that writes a single "PC" command. The table covers both number ranges and the
 * spellings accepted for each field.
 */
#include "transfer/priority_channel.h"

#include "transfer_fixture.h"

using namespace scanwright;

namespace {

struct PriorityCase {
    const char* channel;
    const char* bank;
    const char* sent;    // "" when refused
    const char* message; // the refusal, or the message of the end
};

// The refusals name the input field at fault, so the table also shows which of the two was
// rejected.
const char* const BankRefused = "Type a bank number from 1 to 20 into \"On Bank No.:\".";
const char* const ChannelRefused = "Type a channel number from 1 to 1000 into \"Set Priority on Channel:\".";

// The bank becomes a letter counted from A: 1 is A, 3 is C, 12 is L, 20 is T. The channel becomes
// three digits, with 1000 sent as "000"; one to three zeros typed also mean 1000, but four are
// refused. The channel may have blanks around it and leading zeros, while the bank is taken only
// as plain digits, so "01" and " 1" are refused.
const PriorityCase priorityCases[] = {
    {"1", "1", "PC A001\r", "Sent channel 1 to the radio as the priority channel of bank 1."},
    {"7", "12", "PC L007\r", "Sent channel 7 to the radio as the priority channel of bank 12."},
    {"25", "3", "PC C025\r", "Sent channel 25 to the radio as the priority channel of bank 3."},
    {"250", "20", "PC T250\r", "Sent channel 250 to the radio as the priority channel of bank 20."},
    {"1000", "3", "PC C000\r", "Sent channel 1000 to the radio as the priority channel of bank 3."},
    {"007", "1", "PC A007\r", "Sent channel 7 to the radio as the priority channel of bank 1."},
    {"1", "01", "", BankRefused},
    {"1", " 1", "", BankRefused},
    {"1", "0", "", BankRefused},
    {"1", "21", "", BankRefused},
    {"1", "", "", BankRefused},
    {"0", "5", "PC E000\r", "Sent channel 1000 to the radio as the priority channel of bank 5."},
    {"00", "5", "PC E000\r", "Sent channel 1000 to the radio as the priority channel of bank 5."},
    {"000", "5", "PC E000\r", "Sent channel 1000 to the radio as the priority channel of bank 5."},
    {" 0 ", "5", "PC E000\r", "Sent channel 1000 to the radio as the priority channel of bank 5."},
    {"0000", "1", "", ChannelRefused},
    {"1001", "1", "", ChannelRefused},
    {"", "1", "", ChannelRefused},
    {"12a", "1", "", ChannelRefused},
    {"-5", "1", "", ChannelRefused},
};

class PriorityChannel : public testing::TestWithParam<PriorityCase> {};

TEST_P(PriorityChannel, SendsTheCommandOrRefuses) {
    const PriorityCase& c = GetParam();
    TransferFixture f;
    f.setPolls({.search = true});
    TransferRequest request = setPriorityChannel(f.session, c.channel, c.bank);
    if (*c.sent == '\0') {
        EXPECT_FALSE(request.operation);
        EXPECT_EQ(request.refusal, c.message);
    } else {
        EXPECT_EQ(f.run(std::move(request)), (Outcome{Outcome::Kind::Done, c.message}));
    }
    // For a refused case `sent` is empty, so this also checks that nothing reached the line.
    EXPECT_EQ(f.port->written(), c.sent);
    // The search poll stays on whether the request ran or was refused, unlike with the channel
    // transfers, which end with it off.
    EXPECT_EQ(f.polls(), (PollsOn{.search = true}));
}

INSTANTIATE_TEST_SUITE_P(Fields, PriorityChannel, testing::ValuesIn(priorityCases));

} // namespace
