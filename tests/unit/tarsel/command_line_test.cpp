#include "tarsel/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/version/version.h"
#include "scan_command_line.h"
#include "support/temporary_folder.h"
#include "tarsel/exit_codes.h"

namespace tarsel {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// A scan of a fake target with more arguments behind it.
CommandLine BmcScan(const Arguments& more = {}) {
    Arguments arguments = {"scan", "--bmc", "root@127.0.0.1"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return ParseCommandLine(arguments);
}

TEST(CommandLineTest, TargetAloneGivesTheDefaults) {
    const CommandLine command = BmcScan();
    ASSERT_EQ(command.action, CommandLine::Action::kScan) << command.text;
    EXPECT_EQ(command.scan.host, "127.0.0.1");
    EXPECT_EQ(command.scan.port, 0);
    EXPECT_EQ(command.scan.user, "root");
    EXPECT_EQ(command.scan.scan_type, "all");
    EXPECT_EQ(command.scan.output_dir, ".");
    EXPECT_EQ(command.scan.auth, "auto");
    EXPECT_FALSE(command.scan.is_insecure);
    EXPECT_EQ(command.scan.verbosity, 0);
}

TEST(CommandLineTest, DefaultsOfPatienceFitRealControllers) {
    const ScanArguments scan = BmcScan().scan;
    EXPECT_EQ(scan.timeout_seconds, 60);
    EXPECT_EQ(scan.connect_timeout_seconds, 10);
    EXPECT_EQ(scan.inventory_timeout_seconds, 240);
    EXPECT_EQ(scan.deadline_seconds, 1200);
    EXPECT_EQ(scan.max_parallel, 3);
    EXPECT_EQ(scan.login_attempts, 1);
    EXPECT_EQ(scan.max_body_mib, 32);
}

struct TargetCase {
    const char* text;
    const char* host;
    int port;
    const char* user;
};
class CommandLineTargetTest : public testing::TestWithParam<TargetCase> {};

TEST_P(CommandLineTargetTest, IsTakenApart) {
    const CommandLine command = ParseCommandLine({"scan", "--bmc", GetParam().text});
    ASSERT_EQ(command.action, CommandLine::Action::kScan) << command.text;
    EXPECT_EQ(command.scan.host, GetParam().host);
    EXPECT_EQ(command.scan.port, GetParam().port);
    EXPECT_EQ(command.scan.user, GetParam().user);
}

INSTANTIATE_TEST_SUITE_P(Forms, CommandLineTargetTest,
                         testing::Values(TargetCase{"root@127.0.0.1:8443", "127.0.0.1", 8443,
                                                    "root"},
                                         TargetCase{"root@::1", "::1", 0, "root"},
                                         TargetCase{"root@[::1]:8443", "::1", 8443, "root"},
                                         TargetCase{"admin@localhost", "localhost", 0, "admin"}));

TEST(CommandLineTest, UserMayBeAnOptionOfItsOwn) {
    const CommandLine command = ParseCommandLine({"scan", "--bmc", "::1", "--user", "admin"});
    ASSERT_EQ(command.action, CommandLine::Action::kScan) << command.text;
    EXPECT_EQ(command.scan.user, "admin");
}

TEST(CommandLineTest, TwoDifferentUsersAreRefused) {
    ExpectUsageError(BmcScan({"--user", "admin"}), "different users");
}

TEST(CommandLineTest, SameUserTwiceIsAccepted) {
    EXPECT_EQ(BmcScan({"--user", "root"}).action, CommandLine::Action::kScan);
}

TEST(CommandLineTest, MissingUserIsTold) {
    ExpectUsageError(ParseCommandLine({"scan", "--bmc", "127.0.0.1"}), "user name");
}

TEST(CommandLineTest, AddressThatIsNoneIsRefused) {
    ExpectUsageError(ParseCommandLine({"scan", "--bmc", "root@[::1"}), "--bmc");
    ExpectUsageError(ParseCommandLine({"scan", "--bmc", "root@127.0.0.1:99999"}), "--bmc");
    ExpectUsageError(ParseCommandLine({"scan", "--bmc", ""}), "--bmc");
}

TEST(CommandLineTest, RefusedAddressIsToldInAWholeSentence) {
    EXPECT_EQ(ParseCommandLine({"scan", "--bmc", "root@"}).text,
              "--bmc: the address names no host.");
}

TEST(CommandLineTest, MissingTargetIsTold) {
    ExpectUsageError(ParseCommandLine({"scan"}), "--bmc");
}

TEST(CommandLineTest, MissingCommandIsTold) {
    ExpectUsageError(ParseCommandLine({}), "ubcommand");
}

class CommandLinePasswordTest : public testing::TestWithParam<Arguments> {};

TEST_P(CommandLinePasswordTest, PasswordAmongTheArgumentsIsRefusedAndNotRepeated) {
    const CommandLine command = ParseCommandLine(GetParam());
    EXPECT_EQ(command.action, CommandLine::Action::kUsageError);
    EXPECT_THAT(command.text, Not(HasSubstr("FakePass1")));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLinePasswordTest,
    testing::Values(Arguments{"scan", "--bmc", "root@127.0.0.1", "--password", "FakePass1"},
                    Arguments{"scan", "--bmc", "root@127.0.0.1", "--password=FakePass1"},
                    Arguments{"--password=FakePass1", "scan", "--bmc", "root@127.0.0.1"},
                    Arguments{"scan", "--bmc", "root:FakePass1@127.0.0.1"},
                    Arguments{"scan", "--bmc", "root@127.0.0.1", "FakePass1"},
                    Arguments{"scan", "--bmc", "root@127.0.0.1", "-pFakePass1"},
                    Arguments{"scan", "--bmc", "root@127.0.0.1", "--pass=FakePass1"},
                    Arguments{"scan", "--bmc", "root@127.0.0.1", "--proxy",
                              "http://me:FakePass1@127.0.0.1:3128"}));

TEST(CommandLineTest, RefusedPasswordArgumentComesWithTheOtherWays) {
    EXPECT_THAT(
        BmcScan({"--password", "x"}).text,
        AllOf(HasSubstr("TARSEL_PASSWORD"), HasSubstr("--password-file"),
              HasSubstr("--password-fd"), HasSubstr("--password-stdin"), HasSubstr("prompt")));
}

TEST(CommandLineTest, PasswordSourcesAreTaken) {
    EXPECT_EQ(BmcScan({"--password-file", "secret.txt"}).scan.password.file, "secret.txt");
    EXPECT_EQ(BmcScan({"--password-fd", "7"}).scan.password.descriptor, 7);
    EXPECT_TRUE(BmcScan({"--password-stdin"}).scan.password.is_stdin);
}

TEST(CommandLineTest, PasswordSourcesExcludeEachOther) {
    ExpectUsageError(BmcScan({"--password-file", "x", "--password-fd", "7"}), "--password");
    ExpectUsageError(BmcScan({"--password-file", "x", "--password-stdin"}), "--password");
    ExpectUsageError(BmcScan({"--password-fd", "7", "--password-stdin"}), "--password");
}

TEST(CommandLineTest, ScanTypesAreTheThreeKnownOnes) {
    EXPECT_EQ(BmcScan({"--scantype", "fw"}).scan.scan_type, "fw");
    EXPECT_EQ(BmcScan({"--scantype=dd"}).scan.scan_type, "dd");
    ExpectUsageError(BmcScan({"--scantype", "everything"}), "--scantype");
}

TEST(CommandLineTest, VerbosityCounts) {
    EXPECT_EQ(BmcScan({"-v"}).scan.verbosity, 1);
    EXPECT_EQ(BmcScan({"-vv"}).scan.verbosity, 2);
    EXPECT_EQ(BmcScan({"-v", "-v"}).scan.verbosity, 2);
}

TEST(CommandLineTest, PatienceOptionsAreTaken) {
    const ScanArguments scan =
        BmcScan({"--timeout", "5", "--connect-timeout", "2", "--inventory-timeout", "9",
                 "--deadline", "30", "--per-target-parallel", "16", "--login-attempts", "2",
                 "--max-body", "8"})
            .scan;
    EXPECT_EQ(scan.timeout_seconds, 5);
    EXPECT_EQ(scan.connect_timeout_seconds, 2);
    EXPECT_EQ(scan.inventory_timeout_seconds, 9);
    EXPECT_EQ(scan.deadline_seconds, 30);
    EXPECT_EQ(scan.max_parallel, 16);
    EXPECT_EQ(scan.login_attempts, 2);
    EXPECT_EQ(scan.max_body_mib, 8);
}

class CommandLineRangeTest : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(CommandLineRangeTest, ValueOutsideItsRangeIsRefused) {
    ExpectUsageError(BmcScan({GetParam().first, GetParam().second}), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(
    Values, CommandLineRangeTest,
    testing::Values(std::pair("--per-target-parallel", "0"),
                    std::pair("--per-target-parallel", "17"), std::pair("--timeout", "0"),
                    std::pair("--timeout", "-1"), std::pair("--timeout", "soon"),
                    std::pair("--timeout", "99999999999999999999"), std::pair("--deadline", "1.5"),
                    std::pair("--login-attempts", "0"), std::pair("--max-body", "0"),
                    std::pair("--password-fd", "-1"), std::pair("--auth", "digest"),
                    std::pair("--pin", "12:34"), std::pair("--ca-file", "/no/such/file.pem")));

TEST(CommandLineTest, FingerprintIsTakenWithAndWithoutColons) {
    const std::string plain(64, 'a');
    EXPECT_EQ(BmcScan({"--pin", plain}).scan.fingerprint, plain);
    std::string colons = "AB";
    for (int i = 1; i < 32; ++i) colons += ":cd";
    EXPECT_EQ(BmcScan({"--pin", colons}).scan.fingerprint, colons);
}

TEST(CommandLineTest, InsecureExcludesWhatWouldBeChecked) {
    ExpectUsageError(BmcScan({"--insecure", "--pin", std::string(64, 'a')}), "--insecure");
    const test_support::TemporaryFolder folder;
    ExpectUsageError(BmcScan({"--insecure", "--ca-file", folder.Write("ca.pem", "")}),
                     "--insecure");
}

TEST(CommandLineTest, ConnectionOptionsAreTaken) {
    const ScanArguments scan =
        BmcScan({"--insecure", "--tls-legacy", "--use-env-proxy", "--auth", "basic"}).scan;
    EXPECT_TRUE(scan.is_insecure);
    EXPECT_TRUE(scan.is_tls_legacy);
    EXPECT_TRUE(scan.use_environment_proxy);
    EXPECT_EQ(scan.auth, "basic");
    EXPECT_EQ(BmcScan({"--proxy", "http://127.0.0.1:3128"}).scan.proxy, "http://127.0.0.1:3128");
}

TEST(CommandLineTest, ProxyIsGivenOneWayOnly) {
    ExpectUsageError(BmcScan({"--proxy", "http://127.0.0.1:3128", "--use-env-proxy"}), "--");
}

TEST(CommandLineTest, TargetOptionsAreTaken) {
    const ScanArguments scan =
        BmcScan({"--info-only", "--system-id", "1", "--zelvar", "--cfc", "--csp", "-q"}).scan;
    EXPECT_TRUE(scan.is_info_only);
    EXPECT_EQ(scan.system_id, "1");
    EXPECT_TRUE(scan.is_zelvar);
    EXPECT_TRUE(scan.is_cfc_system);
    EXPECT_TRUE(scan.is_csp_system);
    EXPECT_TRUE(scan.is_quiet);
}

TEST(CommandLineTest, UnknownOptionIsNamedWithoutItsValue) {
    ExpectUsageError(BmcScan({"--colour=FakePass1"}), "--colour.");
}

TEST(CommandLineTest, HelpHoldsTheExitCodes) {
    for (const Arguments& arguments : {Arguments{"--help"}, Arguments{"scan", "--help"}}) {
        const CommandLine command = ParseCommandLine(arguments);
        EXPECT_EQ(command.action, CommandLine::Action::kPrint);
        EXPECT_THAT(command.text, HasSubstr(ExitCodeTable()));
    }
}

TEST(CommandLineTest, HelpOfScanNamesItsOptions) {
    EXPECT_THAT(ParseCommandLine({"scan", "--help"}).text,
                AllOf(HasSubstr("--bmc"), HasSubstr("--pin"), HasSubstr("--password-file"),
                      HasSubstr("TARSEL_PASSWORD"), HasSubstr("--output")));
}

TEST(CommandLineTest, VersionIsThatOfTheLibrary) {
    const CommandLine command = ParseCommandLine({"--version"});
    EXPECT_EQ(command.action, CommandLine::Action::kPrint);
    EXPECT_EQ(command.text, std::string("tarsel ") + TarselVersion() + "\n");
}

}  // namespace
}  // namespace tarsel
