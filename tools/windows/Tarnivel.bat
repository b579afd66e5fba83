@echo off
rem Starts Tarnivel in its data folder, where it finds its pictures, font and shaders.
cd /d "%~dp0data"
tarnivel.exe
