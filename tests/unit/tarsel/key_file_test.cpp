#include "tarsel/key_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temporary_folder.h"

namespace tarsel {
namespace {

std::string OpenSshKey(const std::string& body) {
    return "-----BEGIN OPENSSH PRIVATE KEY-----\n" + body + "\n-----END OPENSSH PRIVATE KEY-----\n";
}

TEST(KeyFileTest, PlainKeysNeedNoPassphrase) {
    EXPECT_FALSE(IsKeyEncrypted(OpenSshKey("b3BlbnNzaC1rZXktdjEAAAAABG5vbmUAAAAEbm9uZQ")));
    EXPECT_FALSE(IsKeyEncrypted("-----BEGIN PRIVATE KEY-----\nFake\n"));
    EXPECT_FALSE(IsKeyEncrypted("-----BEGIN RSA PRIVATE KEY-----\nFake\n"));
}

TEST(KeyFileTest, EncryptedKeysNeedOne) {
    EXPECT_TRUE(IsKeyEncrypted(OpenSshKey("b3BlbnNzaC1rZXktdjEAAAAACmFlczI1Ni1jdHI")));
    EXPECT_TRUE(IsKeyEncrypted("-----BEGIN ENCRYPTED PRIVATE KEY-----\nFake\n"));
    EXPECT_TRUE(IsKeyEncrypted("-----BEGIN RSA PRIVATE KEY-----\nProc-Type: 4,ENCRYPTED\nFake\n"));
}

TEST(KeyFileTest, TextThatIsNoKeyNeedsNone) {
    EXPECT_FALSE(IsKeyEncrypted(""));
    EXPECT_FALSE(IsKeyEncrypted("ENCRYPTED"));
}

TEST(KeyFileTest, FileIsReadAndAMissingOneNeedsNone) {
    const test_support::TemporaryFolder folder;
    EXPECT_TRUE(IsKeyFileEncrypted(folder.Write("id", OpenSshKey("b3BlbnNzaAAA"))));
    EXPECT_FALSE(IsKeyFileEncrypted(folder.Path("missing")));
    EXPECT_FALSE(IsKeyFileEncrypted(folder.Path("")));
}

}  // namespace
}  // namespace tarsel
