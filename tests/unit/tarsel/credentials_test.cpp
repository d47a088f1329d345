#include "tarsel/credentials.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "file_access.h"
#include "support/environment.h"
#include "support/temporary_folder.h"

namespace tarsel {
namespace {

using test_support::SetVariable;
using testing::HasSubstr;
using testing::Not;

class CredentialsTest : public testing::Test {
  protected:
    CredentialsTest() { SetVariable(kPasswordVariable, nullptr); }
    ~CredentialsTest() override { SetVariable(kPasswordVariable, nullptr); }

    [[nodiscard]] std::string PrivateFile(const std::string& content) const {
        const std::string file = folder_.Write("secret", content);
        CloseToOthers(file);
        return file;
    }

    PasswordResult Find() {
        return FindPassword(arguments_, [] { return false; });
    }

    PasswordResult FromFile(const std::string& file) {
        arguments_.password.file = file;
        return Find();
    }

    test_support::TemporaryFolder folder_;
    ScanArguments arguments_;
};

TEST_F(CredentialsTest, EnvironmentVariableIsUsedAndTakenAway) {
    SetVariable(kPasswordVariable, "FakePass1");
    const PasswordResult result = Find();
    EXPECT_TRUE(result.is_found);
    EXPECT_EQ(result.password, "FakePass1");
    EXPECT_EQ(std::getenv(kPasswordVariable), nullptr);
}

TEST_F(CredentialsTest, VariableIsTakenAwayEvenWhenAnotherSourceWins) {
    SetVariable(kPasswordVariable, "FakePass1");
    EXPECT_EQ(FromFile(PrivateFile("FakePass2\n")).password, "FakePass2");
    EXPECT_EQ(std::getenv(kPasswordVariable), nullptr);
}

class CredentialsOfOwnMachineTest : public CredentialsTest,
                                    public testing::WithParamInterface<TargetKind> {
  protected:
    CredentialsOfOwnMachineTest() { arguments_.kind = GetParam(); }
};

TEST_P(CredentialsOfOwnMachineTest, WithoutAUserNothingIsAskedFor) {
    const PasswordResult result = Find();
    EXPECT_TRUE(result.is_found) << result.error;
    EXPECT_EQ(result.password, "");
}

TEST_P(CredentialsOfOwnMachineTest, WithoutAUserTheVariableIsTakenAwayUnused) {
    SetVariable(kPasswordVariable, "FakePass1");
    EXPECT_EQ(Find().password, "");
    EXPECT_EQ(std::getenv(kPasswordVariable), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CredentialsOfOwnMachineTest,
                         testing::Values(TargetKind::kInBand, TargetKind::kAmd,
                                         TargetKind::kLocal));

TEST_F(CredentialsTest, UserOfTheOwnBmcNeedsItsPassword) {
    arguments_.kind = TargetKind::kInBand;
    arguments_.user = "admin";
    EXPECT_EQ(FromFile(PrivateFile("FakePass1\n")).password, "FakePass1");
}

TEST_F(CredentialsTest, FirstLineOfThePrivateFileIsThePassword) {
    EXPECT_EQ(FromFile(PrivateFile("p:\xC3\xA4\"\\ $ \nsecond line\n")).password,
              "p:\xC3\xA4\"\\ $ ");
}

TEST_F(CredentialsTest, FileWithoutLineEndAndWithWindowsLineEndWork) {
    EXPECT_EQ(FromFile(PrivateFile("FakePass1")).password, "FakePass1");
    EXPECT_EQ(FromFile(PrivateFile("FakePass1\r\n")).password, "FakePass1");
}

TEST_F(CredentialsTest, MissingFileIsNamed) {
    const PasswordResult result = FromFile(folder_.Path("missing"));
    EXPECT_FALSE(result.is_found);
    EXPECT_THAT(result.error, HasSubstr(folder_.Path("missing")));
}

TEST_F(CredentialsTest, EmptyFileIsRefused) {
    EXPECT_THAT(FromFile(PrivateFile("")).error, HasSubstr("is empty"));
    EXPECT_THAT(FromFile(PrivateFile("\nFakePass1\n")).error, HasSubstr("is empty"));
}

TEST_F(CredentialsTest, FolderIsNoPasswordFile) {
    EXPECT_THAT(FromFile(folder_.Path("")).error, HasSubstr("cannot be read"));
}

TEST_F(CredentialsTest, EndlessLineIsRefusedAndNotRepeated) {
    const PasswordResult result = FromFile(PrivateFile(std::string(100000, 'x')));
    EXPECT_FALSE(result.is_found);
    EXPECT_THAT(result.error, HasSubstr("too long"));
    EXPECT_THAT(result.error, Not(HasSubstr("xxx")));
}

TEST_F(CredentialsTest, DescriptorThatIsNotOpenIsNamed) {
    arguments_.password.descriptor = 987;
    const PasswordResult result = Find();
    EXPECT_FALSE(result.is_found);
    EXPECT_THAT(result.error, HasSubstr("987"));
}

class CredentialsOverSshTest : public CredentialsTest {
  protected:
    CredentialsOverSshTest() {
        SetVariable(kPassphraseVariable, nullptr);
        arguments_.kind = TargetKind::kRemoteOs;
    }
    ~CredentialsOverSshTest() override { SetVariable(kPassphraseVariable, nullptr); }

    PasswordResult FindPhrase() {
        return FindPassphrase(arguments_, [] { return false; });
    }

    void UseKey(const std::string& text) { arguments_.remote.key_file = PrivateFile(text); }

    static constexpr const char* kEncrypted =
        "-----BEGIN ENCRYPTED PRIVATE KEY-----\nFake\n-----END ENCRYPTED PRIVATE KEY-----\n";
};

TEST_F(CredentialsOverSshTest, NamedKeyNeedsNoPassword) {
    UseKey("x");
    const PasswordResult result = Find();
    EXPECT_TRUE(result.is_found);
    EXPECT_EQ(result.password, "");
}

TEST_F(CredentialsOverSshTest, PasswordBesideANamedKeyIsTaken) {
    UseKey("x");
    SetVariable(kPasswordVariable, "FakePass1");
    EXPECT_EQ(Find().password, "FakePass1");
}

TEST_F(CredentialsOverSshTest, WithoutKeyThereIsNoPassphrase) {
    SetVariable(kPassphraseVariable, "FakePhrase1");
    const PasswordResult result = FindPhrase();
    EXPECT_TRUE(result.is_found);
    EXPECT_EQ(result.password, "");
    EXPECT_EQ(std::getenv(kPassphraseVariable), nullptr);
}

TEST_F(CredentialsOverSshTest, PassphraseComesFromTheEnvironment) {
    UseKey(kEncrypted);
    SetVariable(kPassphraseVariable, "FakePhrase1");
    EXPECT_EQ(FindPhrase().password, "FakePhrase1");
    EXPECT_EQ(std::getenv(kPassphraseVariable), nullptr);
}

TEST_F(CredentialsOverSshTest, PassphraseFileOutranksTheEnvironment) {
    UseKey(kEncrypted);
    SetVariable(kPassphraseVariable, "FakePhrase1");
    arguments_.remote.passphrase.file = folder_.Write("phrase", "FakePhrase2\n");
    CloseToOthers(arguments_.remote.passphrase.file);
    EXPECT_EQ(FindPhrase().password, "FakePhrase2");
}

TEST_F(CredentialsOverSshTest, PlainKeyNeedsNoPassphrase) {
    UseKey("-----BEGIN PRIVATE KEY-----\nFake\n-----END PRIVATE KEY-----\n");
    const PasswordResult result = FindPhrase();
    EXPECT_TRUE(result.is_found);
    EXPECT_EQ(result.password, "");
}

}  // namespace
}  // namespace tarsel
